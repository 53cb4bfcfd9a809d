// A message: a code ("what") and named fields, each holding one or more
// values of one type. Copying a message copies all its fields.
#pragma once

#include "host/support/SupportDefs.h"

#include <memory>
#include <string>
#include <vector>

struct entry_ref;
class BPoint;
class BHandler;

class BMessage {
public:
    BMessage();
    explicit BMessage(uint32 what);
    BMessage(const BMessage& other);
    BMessage& operator=(const BMessage& other);
    virtual ~BMessage();

    uint32 what;

    // Each Add appends one value to the named field, creating the field on
    // first use; a field keeps the type of its first value (B_BAD_TYPE else).
    status_t AddPointer(const char* name, const void* pointer);
    status_t AddRef(const char* name, const entry_ref* ref);
    status_t AddInt32(const char* name, int32 value);
    status_t AddFloat(const char* name, float value);
    status_t AddBool(const char* name, bool value);
    status_t AddString(const char* name, const char* text);
    status_t AddPoint(const char* name, const BPoint& point);

    // Each Find reads the value at index (0 when not given): B_OK, or
    // B_NAME_NOT_FOUND, B_BAD_TYPE, B_BAD_INDEX; the output is untouched on
    // failure.
    status_t FindPointer(const char* name, void** pointer) const;
    status_t FindPointer(const char* name, int32 index, void** pointer) const;
    status_t FindRef(const char* name, entry_ref* ref) const;
    status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
    status_t FindInt32(const char* name, int32* value) const;
    status_t FindInt32(const char* name, int32 index, int32* value) const;
    status_t FindFloat(const char* name, float* value) const;
    status_t FindBool(const char* name, bool* value) const;
    status_t FindString(const char* name, const char** text) const;
    status_t FindString(const char* name, int32 index, const char** text) const;
    status_t FindPoint(const char* name, BPoint* point) const;

    // The number of values in the field and its type; false when absent.
    bool GetInfo(const char* name, uint32* type, int32* count) const;
    bool HasField(const char* name) const;
    int32 CountNames() const;
    status_t RemoveName(const char* name);
    void MakeEmpty();

    // A drag-and-drop delivery: true, and the drop point in screen
    // coordinates, when the message came from a drop.
    bool WasDropped() const;
    BPoint DropPoint() const;

    // Set by the host when it delivers a drop; not for the system's code.
    void SetDropped(bool dropped, float screenX, float screenY);

    // The handler the host delivers the message to within its looper (null:
    // the looper itself). Posting sets it; a message posted on goes where
    // the new post says, not here.
    BHandler* Target() const { return fTarget; }
    void SetTarget(BHandler* target) { fTarget = target; }

private:
    struct Field;
    Field* find(const char* name) const;
    Field* findOrAdd(const char* name, uint32 type, status_t* status);

    std::vector<std::unique_ptr<Field>> fFields;
    bool fDropped;
    float fDropX;
    float fDropY;
    BHandler* fTarget;
};
