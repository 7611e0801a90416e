// Makes the platform's shell library loadable as "aygshell.dll", and gives the modules the
// platform loads the window manager's PostMessageW. Linked whole, so that this always takes part.
#include "kernel/builtin_modules.h"
#include "platform/user.h"
#include "shell/registry_notify.h"

namespace {

template <class Function>
FARPROC EntryPoint(Function* function) {
  return reinterpret_cast<FARPROC>(function);
}

const bool shellModuleRegistered = [] {
  platform::kernel::RegisterBuiltInModule({u"aygshell.dll",
                                           {{"RegistryNotifyWindow", EntryPoint(&platform::shell::RegistryNotifyWindow)},
                                            {"RegistryCloseNotification",
                                             EntryPoint(&platform::shell::RegistryCloseNotification)}}});
  platform::kernel::ProvideMessagePoster(&PostMessageW);
  return true;
}();

}  // namespace
