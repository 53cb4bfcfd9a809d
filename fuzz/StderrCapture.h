// Collects what the code under test writes to standard error's stream, for
// the span of one call, without touching the descriptor (where the
// sanitizers and the fuzzer write their reports).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

class StderrCapture {
public:
    StderrCapture()
    {
        fSaved = stderr;
        fStream = open_memstream(&fBuffer, &fSize);
        if (fStream != nullptr)
            stderr = fStream;
    }

    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    ~StderrCapture() { Finish(); }

    // Restores standard error's stream; everything written since the start.
    std::string Finish()
    {
        if (fStream != nullptr) {
            stderr = fSaved;
            fclose(fStream);
            fStream = nullptr;
            fText.assign(fBuffer != nullptr ? fBuffer : "", fSize);
            free(fBuffer);
            fBuffer = nullptr;
        }
        return fText;
    }

private:
    FILE* fSaved;
    FILE* fStream;
    char* fBuffer = nullptr;
    size_t fSize = 0;
    std::string fText;
};
