// Linked into the reader's own test program in place of nothing it owns:
// every directive the tests hand to parseYAML is also written, under a name
// made from its bytes, to $KNOBWORK_HARVEST_DIR, where it seeds the fuzzer.
// The link wraps parseYAML (-Wl,--wrap), so the tests run as they always do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" bool __real__Z9parseYAMLPKhm(const unsigned char* text, size_t length);

extern "C" bool __wrap__Z9parseYAMLPKhm(const unsigned char* text, size_t length)
{
    if (const char* dir = getenv("KNOBWORK_HARVEST_DIR")) {
        uint64_t hash = 14695981039346656037ull;
        for (size_t i = 0; i < length; i++)
            hash = (hash ^ text[i]) * 1099511628211ull;
        char name[32];
        snprintf(name, sizeof(name), "/test-%016llx", (unsigned long long)hash);
        if (FILE* out = fopen((std::string(dir) + name).c_str(), "wb")) {
            fwrite(text, 1, length, out);
            fclose(out);
        }
    }
    return __real__Z9parseYAMLPKhm(text, length);
}
