// The default driver of the executable: the X driver, loaded as a module
// (host/driver/DriverModule.h) the first time it is needed. The module is
// looked for where the executable's own install puts it, lib/knobwork/
// beside the bin/ folder the executable is in (the package's /usr, or
// cmake --install's prefix), then in the executable's own folder (the build
// tree). Only the executable's real path counts, never the environment: no
// variable can make it load other code.
#include "host/driver/Driver.h"
#include "host/driver/DriverModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace host {

namespace {

const char* const kModuleName = "knobwork-x.so";

// The folder of the running executable, without a slash at its end.
std::string executableFolder()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    std::string whole(path, size_t(length));
    size_t slash = whole.rfind('/');
    return slash == std::string::npos ? "" : whole.substr(0, slash);
}

// The module's entry, or a line on standard error and exit status 1: the
// panel cannot be shown without it.
const DriverModule* loadModule()
{
    std::string folder = executableFolder();
    std::string why = std::string(kModuleName) + " is neither in " + folder + "/../lib/knobwork"
        + " nor in " + folder;
    for (const char* place : {"/../lib/knobwork/", "/"}) {
        std::string path = folder + place + kModuleName;
        if (access(path.c_str(), F_OK) != 0)
            continue;
        // Bound lazily, as the libraries an executable links are: only the
        // functions a run calls are looked up (the module comes from the
        // same build as the executable).
        void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        auto entry = module ? reinterpret_cast<KnobworkDriverModuleEntry>(
                         dlsym(module, KNOBWORK_DRIVER_MODULE_ENTRY))
                            : nullptr;
        if (entry)
            return entry();
        const char* error = dlerror();
        why = error ? error : path + " has no driver in it";
        break;
    }
    fprintf(stderr, "knobwork: cannot load the X driver: %s\n", why.c_str());
    fflush(stderr);
    _exit(1);
}

const DriverModule& module()
{
    static const DriverModule* loaded = loadModule();
    return *loaded;
}

} // namespace

Driver& defaultDriver()
{
    return module().driver();
}

void prepareDefaultDriver()
{
    module().prepare();
}

} // namespace host
