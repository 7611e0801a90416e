// A Unix user of a test's own, made with useradd and removed with its processes afterwards.
#include "throwaway_user.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "child_process.h"

namespace testing_support {
namespace {

// The constructor makes the account through RunToEnd and keeps its uid and gid, on which the rest
// depends: Runner builds a command prefix that starts programs under them, and the Make methods
// hand what they create over to them. The destructor finds remaining processes by uid, gives them
// up to 15 seconds to go, kills the others and then deletes the account.
constexpr auto kPatienceForItsServices = std::chrono::seconds(15);

// The processes whose real user is `uid`.
std::vector<pid_t> ProcessesOf(uid_t uid) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    // Keeps "1234" and skips names such as "self". A process that ends before the stat is left
    // out.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat status {};
    if (stat(entry.path().c_str(), &status) == 0 && status.st_uid == uid) found.push_back(std::stoi(name));
  }
  return found;
}

}  // namespace

// An empty answer means a user can be made.
std::string ThrowawayUser::WhyNot() {
  if (geteuid() != 0) return "making a second user needs root";
  if (access("/usr/sbin/useradd", X_OK) != 0 || access("/usr/bin/setpriv", X_OK) != 0)
    return "useradd or setpriv is missing";
  return "";
}

// The process id keeps test programs running at once apart: role "guest" in process 4321 gives
// "trellin-guest-4321". The same role twice at once in one process makes useradd fail, and this
// throws.
ThrowawayUser::ThrowawayUser(const std::string& role, const std::filesystem::path& home)
    : name_("trellin-" + role + "-" + std::to_string(getpid())) {
  std::vector<std::string> command = {"/usr/sbin/useradd", "--no-create-home", "--user-group", "--shell", "/bin/false"};
  if (!home.empty()) command.insert(command.end(), {"--home-dir", home.string()});
  command.push_back(name_);
  const ChildEnd added = RunToEnd(command);
  if (added.exitCode != 0) throw std::runtime_error("useradd " + name_ + " failed: " + added.errors);
  const passwd* entry = getpwnam(name_.c_str());
  if (entry == nullptr) throw std::runtime_error("useradd made no " + name_);
  // Copied at once, since getpwnam's record is static storage that a later lookup may overwrite.
  uid_ = entry->pw_uid;
  gid_ = entry->pw_gid;
  if (!home.empty()) MakeFolder(home, 0700);
}

ThrowawayUser::~ThrowawayUser() {
  // The services of its devices end on their own once their programs have gone; a service that
  // outstays that is ended here.
  const auto guard = std::chrono::steady_clock::now() + kPatienceForItsServices;
  while (!ProcessesOf(uid_).empty() && std::chrono::steady_clock::now() < guard)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (pid_t process : ProcessesOf(uid_)) kill(process, SIGKILL);
  // Last, because userdel refuses an account that processes still use.
  RunToEnd({"/usr/sbin/userdel", name_});
}

// Fits ChildOptions::runner: the program's own words follow, and env sets entries such as "A=1"
// before starting it. Clearing the groups drops those inherited from root.
std::vector<std::string> ThrowawayUser::Runner(const std::vector<std::string>& environment) const {
  std::vector<std::string> words = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid_),
                                    "--regid=" + std::to_string(gid_), "--clear-groups", "--", "/usr/bin/env"};
  words.insert(words.end(), environment.begin(), environment.end());
  return words;
}

void ThrowawayUser::MakeFolder(const std::filesystem::path& path, mode_t mode) const {
  std::filesystem::create_directory(path);
  // The explicit chmod gives exactly `mode`, whatever the umask took away at creation; it follows
  // chown, which can clear set-id bits.
  if (chown(path.c_str(), uid_, gid_) != 0 || chmod(path.c_str(), mode) != 0)
    throw std::runtime_error("cannot give " + path.string() + " to " + name_);
}

void ThrowawayUser::MakeFile(const std::filesystem::path& path, const std::string& contents, mode_t mode) const {
  // The temporary stream closes at the end of this statement, so the contents are written before
  // the file changes hands.
  std::ofstream(path, std::ios::binary) << contents;
  if (chown(path.c_str(), uid_, gid_) != 0 || chmod(path.c_str(), mode) != 0)
    throw std::runtime_error("cannot give " + path.string() + " to " + name_);
}

void ThrowawayUser::MakeLink(const std::filesystem::path& target, const std::filesystem::path& path) const {
  std::filesystem::create_symlink(target, path);
  // lchown changes the link itself, where chown would follow it to the target.
  if (lchown(path.c_str(), uid_, gid_) != 0) throw std::runtime_error("cannot give " + path.string() + " to " + name_);
}

}  // namespace testing_support
