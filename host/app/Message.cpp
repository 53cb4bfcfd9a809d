/*
 * Stores a message as a list of fields in the order their names were first added, each with one
 * type code and a run of values. The Add methods go through findOrAdd, which creates a field or
 * checks its type; the Find methods go through find and then findValue, which checks type and
 * index before touching a value. Names are compared one after another, and findOrAdd keeps them
 * unique, so a lookup or removal can stop at its first match.
 */
#include "host/app/Message.h"

#include "host/app/AppDefs.h"
#include "host/interface/Point.h"
#include "host/storage/Entry.h"

#include <cstring>
#include <deque>
#include <variant>

// Values live in a deque, so a text handed out by FindString stays valid
// while later values are added to the same field.
struct BMessage::Field {
    std::string name;
    // The code given by the first Add. It must agree with the variant alternative held in values,
    // since findValue checks only this code before it calls std::get.
    uint32 type;
    std::deque<std::variant<const void*, entry_ref, int32, float, bool, std::string, BPoint>>
        values;
};

BMessage::BMessage() : BMessage(0)
{
}

BMessage::BMessage(uint32 code)
    : what(code),
      fDropped(false),
      fDropX(0),
      fDropY(0),
      fTarget(nullptr)
{
}

// Each Field is cloned, so the two messages share no values and texts found in one don't depend on
// the other. The handler pointer is copied as it is; PostMessage replaces it in its own copy.
BMessage::BMessage(const BMessage& other)
    : what(other.what),
      fDropped(other.fDropped),
      fDropX(other.fDropX),
      fDropY(other.fDropY),
      fTarget(other.fTarget)
{
    for (const auto& field : other.fFields)
        fFields.push_back(std::make_unique<Field>(*field));
}

BMessage& BMessage::operator=(const BMessage& other)
{
    // The new fields are built aside and swapped in only when complete, so an exception while
    // copying leaves this message unchanged. The old fields die with the local vector, and with
    // them the texts FindString gave out.
    if (this != &other) {
        std::vector<std::unique_ptr<Field>> fields;
        for (const auto& field : other.fFields)
            fields.push_back(std::make_unique<Field>(*field));
        fFields.swap(fields);
        what = other.what;
        fDropped = other.fDropped;
        fDropX = other.fDropX;
        fDropY = other.fDropY;
        fTarget = other.fTarget;
    }
    return *this;
}

BMessage::~BMessage() = default;

// A null name finds nothing, so the Find methods answer B_NAME_NOT_FOUND for it.
BMessage::Field* BMessage::find(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& field : fFields) {
        if (field->name == name)
            return field.get();
    }
    return nullptr;
}

// Sets status on every path and returns null exactly when it is not B_OK. A new field starts with
// no values, so the caller has to append one. For example, AddInt32 on a name first used by
// AddString gets B_BAD_TYPE and the field stays as it was.
BMessage::Field* BMessage::findOrAdd(const char* name, uint32 type, status_t* status)
{
    if (!name) {
        *status = B_BAD_VALUE;
        return nullptr;
    }
    Field* field = find(name);
    if (field) {
        if (field->type != type) {
            *status = B_BAD_TYPE;
            return nullptr;
        }
    } else {
        fFields.push_back(std::make_unique<Field>());
        field = fFields.back().get();
        field->name = name;
        field->type = type;
    }
    *status = B_OK;
    return field;
}

namespace {

// Points out into the field's own storage rather than at a copy. T must be the alternative stored
// under the given type code, or std::get throws. With two values in the field, indexes 0 and 1
// succeed and 2 gives B_BAD_INDEX.
template<typename T, typename Field>
status_t findValue(const Field* field, uint32 type, int32 index, T** out)
{
    if (!field)
        return B_NAME_NOT_FOUND;
    if (field->type != type)
        return B_BAD_TYPE;
    if (index < 0 || size_t(index) >= field->values.size())
        return B_BAD_INDEX;
    *out = const_cast<T*>(&std::get<T>(field->values[size_t(index)]));
    return B_OK;
}

// A value that is stored as it is handed out: copied into out, if given.
template<typename T, typename Field>
status_t copyValue(const Field* field, uint32 type, int32 index, T* out)
{
    T* found;
    status_t status = findValue(field, type, index, &found);
    if (status == B_OK && out)
        *out = *found;
    return status;
}

} // namespace

// Defines one Add method. The parameter in NAME must be called name, as the body uses it. TYPE and
// CODE must be the pair that the matching Find method uses. The alternative is named explicitly,
// so no overload resolution among int32, float and bool can pick another one.
#define KW_ADD(NAME, TYPE, CODE, VALUE)                                                            \
    status_t BMessage::NAME                                                                        \
    {                                                                                              \
        status_t status;                                                                           \
        Field* field = findOrAdd(name, CODE, &status);                                             \
        if (field)                                                                                 \
            field->values.emplace_back(std::in_place_type<TYPE>, VALUE);                           \
        return status;                                                                             \
    }

KW_ADD(AddPointer(const char* name, const void* pointer), const void*, B_POINTER_TYPE, pointer)
KW_ADD(AddInt32(const char* name, int32 value), int32, B_INT32_TYPE, value)
KW_ADD(AddFloat(const char* name, float value), float, B_FLOAT_TYPE, value)
KW_ADD(AddBool(const char* name, bool value), bool, B_BOOL_TYPE, value)
KW_ADD(AddString(const char* name, const char* text), std::string, B_STRING_TYPE, text ? text : "")
KW_ADD(AddPoint(const char* name, const BPoint& point), BPoint, B_POINT_TYPE, point)

#undef KW_ADD

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
    // Checked before findOrAdd, so that a refused call doesn't leave an empty field behind.
    if (!ref)
        return B_BAD_VALUE;
    status_t status;
    Field* field = findOrAdd(name, B_REF_TYPE, &status);
    if (field)
        field->values.emplace_back(std::in_place_type<entry_ref>, *ref);
    return status;
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
    return FindPointer(name, 0, pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
    // The stored value is itself a const void*, so findValue yields a pointer to that pointer. The
    // const added for storage is cast away on the way out.
    const void** value;
    status_t status = findValue(find(name), B_POINTER_TYPE, index, &value);
    if (status == B_OK && pointer)
        *pointer = const_cast<void*>(*value);
    return status;
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const
{
    return FindRef(name, 0, ref);
}

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
    return copyValue(find(name), B_REF_TYPE, index, ref);
}

status_t BMessage::FindInt32(const char* name, int32* value) const
{
    return FindInt32(name, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
    return copyValue(find(name), B_INT32_TYPE, index, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
    return copyValue(find(name), B_FLOAT_TYPE, 0, value);
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
    return copyValue(find(name), B_BOOL_TYPE, 0, value);
}

status_t BMessage::FindString(const char* name, const char** text) const
{
    return FindString(name, 0, text);
}

status_t BMessage::FindString(const char* name, int32 index, const char** text) const
{
    // The caller gets the stored string's own characters, not a copy: they last until the field is
    // removed or the message is emptied, assigned to or destroyed. A text added as null reads back
    // as an empty one.
    std::string* found;
    status_t status = findValue(find(name), B_STRING_TYPE, index, &found);
    if (status == B_OK && text)
        *text = found->c_str();
    return status;
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const
{
    return copyValue(find(name), B_POINT_TYPE, 0, point);
}

bool BMessage::GetInfo(const char* name, uint32* type, int32* count) const
{
    Field* field = find(name);
    if (!field)
        return false;
    // Either output may be null when the caller doesn't need it.
    if (type)
        *type = field->type;
    if (count)
        *count = int32(field->values.size());
    return true;
}

bool BMessage::HasField(const char* name) const
{
    return find(name) != nullptr;
}

int32 BMessage::CountNames() const
{
    return int32(fFields.size());
}

status_t BMessage::RemoveName(const char* name)
{
    for (auto it = fFields.begin(); it != fFields.end(); ++it) {
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined; a null name thus ends in B_NAME_NOT_FOUND.
        if (name && (*it)->name == name) {
            fFields.erase(it);
            return B_OK;
        }
    }
    return B_NAME_NOT_FOUND;
}

void BMessage::MakeEmpty()
{
    fFields.clear();
}

bool BMessage::WasDropped() const
{
    return fDropped;
}

BPoint BMessage::DropPoint() const
{
    return BPoint(fDropX, fDropY);
}

void BMessage::SetDropped(bool dropped, float screenX, float screenY)
{
    fDropped = dropped;
    fDropX = screenX;
    fDropY = screenY;
}
