// A machine without some libraries, for the program under test: loaded
// ahead of everything else (LD_PRELOAD), it makes dlopen fail for every
// library whose name holds one of the blank-separated words of the
// variable KNOBWORK_TEST_REFUSE, as dlopen fails for a library that is not
// installed. The X tests use it to see the program choose among the file
// choosers a machine may offer. Built without the sanitizers, so that it
// may come first.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" void* dlopen(const char* file, int mode)
{
    using Open = void* (*)(const char*, int);
    static Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    const char* refused = getenv("KNOBWORK_TEST_REFUSE");
    if (file != nullptr && refused != nullptr) {
        std::string words = refused;
        size_t at = 0;
        while (at < words.size()) {
            size_t end = words.find(' ', at);
            if (end == std::string::npos)
                end = words.size();
            std::string word = words.substr(at, end - at);
            if (!word.empty() && strstr(file, word.c_str()) != nullptr)
                return nullptr;
            at = end + 1;
        }
    }
    return real(file, mode);
}
