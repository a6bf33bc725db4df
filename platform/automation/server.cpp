/*
 * Serves automation objects over D-Bus through sd-bus, on the one thread that calls Run().
 * Connect() publishes a factory and a subtree of object paths, then claims the bus name; Run()
 * lets sd-bus call the static handlers, which reach the shared Impl, or one LiveObject inside it,
 * through their userdata pointer. A create request makes an object tied to the client that asked,
 * and the object goes when it is released or that client leaves the bus. Dropping the last object
 * ends the loop. Stop() and LiveObjects() touch only atomics and the wake descriptor, so other
 * threads may call them.
 */
#include "platform/automation/server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/automation/member_dispatch.h"
#include "platform/automation/runtime_log.h"
#include "platform/automation/sd_bus_ptr.h"
#include "platform/automation/wire.h"

namespace tovrin::automation {

DispatchObject::~DispatchObject() = default;

namespace {

// Wakes the poll in Run() from another thread. Several signals before a Clear() add up in the
// kernel's counter and cause one wake-up. The descriptor is non-blocking, so Clear() returns at
// once even when nothing was signalled.
class EventFd {
 public:
  EventFd() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  EventFd(const EventFd&) = delete;
  EventFd& operator=(const EventFd&) = delete;
  ~EventFd() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }
  void Signal() const {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(fd_, &one, sizeof one);
  }
  void Clear() const {
    uint64_t value;
    [[maybe_unused]] ssize_t n = read(fd_, &value, sizeof value);
  }

 private:
  int fd_;
};

// Turns sd-bus's deadline, an absolute CLOCK_MONOTONIC time in microseconds, into the relative
// milliseconds poll() wants; -1 means wait without limit.
int PollTimeoutMs(sd_bus* bus) {
  uint64_t until = 0;
  if (sd_bus_get_timeout(bus, &until) < 0 || until == UINT64_MAX) return -1;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t nowUs = static_cast<uint64_t>(now.tv_sec) * 1000000u + now.tv_nsec / 1000;
  // Must come before the subtraction below, which is unsigned and would wrap to a huge wait for a
  // deadline already past.
  if (until <= nowUs) return 0;
  // Rounded up: with 1500 us left this gives 2 ms. Rounding down would wake poll() before the
  // deadline and spin with zero timeouts until it came.
  const uint64_t ms = (until - nowUs + 999) / 1000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// sd-bus takes a list of strings as a NULL-terminated array that it frees with free().
int NewStringList(const std::vector<std::string>& items, char*** out) {
  // One slot more than there are items; calloc zeroes it, which makes the terminator. An empty
  // list is thus a single NULL.
  char** list = static_cast<char**>(std::calloc(items.size() + 1, sizeof(char*)));
  if (list == nullptr) return -ENOMEM;
  for (size_t i = 0; i < items.size(); ++i) {
    list[i] = strdup(items[i].c_str());
    if (list[i] == nullptr) {
      for (size_t j = 0; j < i; ++j) std::free(list[j]);
      std::free(list);
      return -ENOMEM;
    }
  }
  *out = list;
  return 0;
}

// sd_bus_error_set copies both strings, so the temporary name may die here. It returns a negative
// errno, which the handlers pass on so that sd-bus sends the error as the reply.
int ReplyError(sd_bus_error* error, const AutomationError& e) {
  return sd_bus_error_set(error, wire::ErrorName(e.code()).c_str(), e.what());
}

}  // namespace

struct AutomationServer::Impl {
  struct LiveObject {
    // Needed because the object handlers get the LiveObject as userdata, not the Impl; OnRelease
    // finds its way back through this.
    Impl* server;
    uint64_t id;
    std::string owner;  // unique bus name of the client that created it
    std::unique_ptr<DispatchObject> object;
  };
  // One watch per client, shared by all its objects. With two objects the count is 2; the first
  // drop leaves 1, the second reaches 0 and retires the match.
  struct OwnerWatch {
    SlotPtr match;
    int objects = 0;
  };

  Impl(ClassFactory f, LogSink sink) : factory(std::move(f)), logSink(std::move(sink)) {}

  ClassFactory factory;
  LogSink logSink;
  BusPtr bus;
  SlotPtr factorySlot;
  SlotPtr objectSlot;
  SlotPtr objectListSlot;
  std::map<uint64_t, std::unique_ptr<LiveObject>> objects;
  std::map<std::string, OwnerWatch> watches;
  // Match slots are dropped outside their own callbacks.
  std::vector<SlotPtr> retiredSlots;
  // Grows with each object and is never reused, so a path a client still holds after a release
  // cannot come to name a newer object.
  uint64_t nextId = 1;
  bool everCreated = false;
  // Set once by DropObject() and never cleared: it stops Run() and makes OnCreate() refuse.
  bool ending = false;
  std::atomic<bool> stopRequested{false};
  std::atomic<int> liveCount{0};  // readable from other threads
  EventFd wake;

  void Log(std::string_view line) const { WriteLog(logSink, "automation server: ", line); }

  std::string PathOf(uint64_t id) const {
    return std::string(wire::kObjectPathPrefix) + "/" + std::to_string(id);
  }

  // Installs a watch on the client's unique name; false when the client is already gone.
  bool WatchOwner(const std::string& owner) {
    // The count is not touched here; OnCreate() raises it once the object really exists.
    auto found = watches.find(owner);
    if (found != watches.end()) return true;
    const std::string rule =
        "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
        "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='" +
        owner + "'";
    sd_bus_slot* slot = nullptr;
    if (sd_bus_add_match(bus.get(), &slot, rule.c_str(), &Impl::OnNameOwnerChanged, this) < 0) {
      Log("cannot watch client " + owner);
      return true;  // serve it anyway; it only loses the clean-up on a crash
    }
    watches[owner].match.reset(slot);
    // The client may have vanished before the watch existed.
    BusError error;
    sd_bus_message* reply = nullptr;
    // Starts as 1 so that a failed query counts as "still there". It is an int because sd-bus
    // writes a "b" value as an int, not as a C++ bool.
    int hasOwner = 1;
    if (sd_bus_call_method(bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", error.get(), &reply, "s",
                           owner.c_str()) >= 0) {
      sd_bus_message_read(reply, "b", &hasOwner);
      sd_bus_message_unref(reply);
    }
    // The match is installed before this question is asked, so a client that leaves after the
    // answer is still reported by the signal. Asking first would leave a gap between the two.
    if (!hasOwner) {
      retiredSlots.push_back(std::move(watches[owner].match));
      watches.erase(owner);
      return false;
    }
    return true;
  }

  // Shared by OnRelease() and OnNameOwnerChanged(). An unknown id is ignored.
  void DropObject(uint64_t id) {
    const auto found = objects.find(id);
    if (found == objects.end()) return;
    // Copied, because the erase below destroys the LiveObject that holds the string, and the watch
    // is looked up afterwards.
    const std::string owner = found->second->owner;
    objects.erase(found);  // the object's destructor runs here
    liveCount = static_cast<int>(objects.size());
    const auto watch = watches.find(owner);
    if (watch != watches.end() && --watch->second.objects <= 0) {
      // This may be running inside that very match's callback, so the slot is only parked here;
      // Run() frees it between calls to sd_bus_process.
      retiredSlots.push_back(std::move(watch->second.match));
      watches.erase(watch);
    }
    if (objects.empty() && everCreated && !ending) {
      // Give the name up at once, so a client that creates next starts a fresh server
      // instead of reaching this one on its way out.
      ending = true;
      const int r = sd_bus_release_name(bus.get(), factory.progId.c_str());
      if (r < 0) Log("cannot release the bus name: " + std::string(std::strerror(-r)));
    }
  }

  // Checks in order that the server is not ending, that the client is still there and that the
  // factory made an object. Only then is an id used and the object stored, so a refused request
  // leaves the object map and the live count as they were.
  static int OnCreate(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& s = *static_cast<Impl*>(userdata);
    if (s.ending) return sd_bus_error_set(error, wire::kServerEndingError, "the server is ending");
    try {
      const char* sender = sd_bus_message_get_sender(m);
      const std::string owner = sender != nullptr ? sender : "";
      if (!owner.empty() && !s.WatchOwner(owner)) {
        return ReplyError(error, AutomationError(AutomationErrc::CreateFailed, "client gone"));
      }
      auto object = s.factory.create ? s.factory.create() : nullptr;
      if (!object) {
        return ReplyError(error, AutomationError(AutomationErrc::CreateFailed,
                                                 "the class factory made no object"));
      }
      const uint64_t id = s.nextId++;
      s.objects[id] = std::make_unique<LiveObject>(LiveObject{&s, id, owner, std::move(object)});
      s.liveCount = static_cast<int>(s.objects.size());
      // Pairs with the decrement in DropObject(). An object without a known sender has no watch
      // and stays until it is released or the server is destroyed.
      if (!owner.empty()) ++s.watches[owner].objects;
      s.everCreated = true;
      return sd_bus_reply_method_return(m, "o", s.PathOf(id).c_str());
    } catch (const AutomationError& e) {
      return ReplyError(error, e);
    } catch (const std::exception& e) {
      return ReplyError(error, AutomationError(AutomationErrc::CreateFailed, e.what()));
    }
  }

  static int OnClassId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                       void* userdata, sd_bus_error*) {
    return sd_bus_message_append(reply, "s", static_cast<Impl*>(userdata)->factory.classId.c_str());
  }

  // Called by sd-bus for paths under the prefix; the pointer put in *found becomes the userdata of
  // the object handlers. Reverses PathOf(): the text after the prefix must be one whole number, so
  // "/7" finds object 7, while "/7/x" or "/x" finds nothing. Returning 0 means there is no such
  // object.
  static int FindObject(sd_bus*, const char* path, const char*, void* userdata, void** found,
                        sd_bus_error*) {
    auto& s = *static_cast<Impl*>(userdata);
    const std::string prefix = std::string(wire::kObjectPathPrefix) + "/";
    if (std::strncmp(path, prefix.c_str(), prefix.size()) != 0) return 0;
    const char* digits = path + prefix.size();
    char* end = nullptr;
    // strtoull reports overflow only by setting errno and does not reset it, so an old value would
    // look like a failure.
    errno = 0;
    const unsigned long long id = std::strtoull(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '\0') return 0;
    const auto it = s.objects.find(id);
    if (it == s.objects.end()) return 0;
    *found = it->second.get();
    return 1;
  }

  // The objects answer under one fallback path, which introspection cannot list by itself:
  // naming the live ones lets tools that walk the tree find them.
  static int ListObjects(sd_bus*, const char*, void* userdata, char*** nodes, sd_bus_error*) {
    const auto& s = *static_cast<const Impl*>(userdata);
    std::vector<std::string> paths;
    for (const auto& entry : s.objects) paths.push_back(s.PathOf(entry.first));
    return NewStringList(paths, nodes);
  }

  // Reads member id, kind of access and arguments in the order of the "iya(ybbv)" signature. The
  // reply carries the result and then all arguments, including what the callee left in the
  // by-reference ones. Exceptions end here, since they must not pass through sd-bus's C code.
  static int OnInvoke(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& live = *static_cast<LiveObject*>(userdata);
    try {
      int32_t dispId = 0;
      uint8_t kindCode = 0;
      wire::Check(sd_bus_message_read(m, "iy", &dispId, &kindCode), "reading the call");
      // Checked before the cast below: kinds 0 to 2 exist, and a byte such as 3 would give an
      // InvokeKind with no enumerator.
      if (kindCode > static_cast<uint8_t>(InvokeKind::PropertyPut)) {
        throw AutomationError(AutomationErrc::UnknownMember, "unknown kind of access");
      }
      std::vector<Variant> args = wire::ReadVariants(m);
      const Variant result =
          DispatchCall(*live.object, dispId, static_cast<InvokeKind>(kindCode), args);
      sd_bus_message* raw = nullptr;
      wire::Check(sd_bus_message_new_method_return(m, &raw), "building the reply");
      MessagePtr reply(raw);
      wire::Check(wire::AppendVariant(reply.get(), result), "building the reply");
      wire::Check(wire::AppendVariants(reply.get(), args), "building the reply");
      // With a null bus, sd-bus sends on the connection the message belongs to; the null cookie
      // says no answer is expected.
      return sd_bus_send(nullptr, reply.get(), nullptr);
    } catch (const AutomationError& e) {
      return ReplyError(error, e);
    } catch (const std::exception& e) {
      return ReplyError(error, AutomationError(AutomationErrc::MemberFailed, e.what()));
    }
  }

  static int OnGetIdOfName(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& live = *static_cast<LiveObject*>(userdata);
    const char* name = nullptr;
    // The name points into the message, so it is valid only while the message lives. A negative
    // result is returned as it is, and sd-bus turns it into an error reply.
    const int r = sd_bus_message_read(m, "s", &name);
    if (r < 0) return r;
    try {
      return sd_bus_reply_method_return(m, "i", FindIdOfName(*live.object, name));
    } catch (const AutomationError& e) {
      return ReplyError(error, e);
    }
  }

  // Only the client that created the object, or the server itself, may release it.
  static int OnRelease(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    auto& live = *static_cast<LiveObject*>(userdata);
    Impl& s = *live.server;
    const char* sender = sd_bus_message_get_sender(m);
    const char* self = nullptr;
    sd_bus_get_unique_name(s.bus.get(), &self);
    const std::string caller = sender != nullptr ? sender : "";
    if (caller != live.owner && (self == nullptr || caller != self)) {
      return ReplyError(error, AutomationError(AutomationErrc::AccessDenied,
                                               "only the object's creator may release it"));
    }
    // The id is passed by value and the Impl was fetched beforehand, so nothing below reads the
    // destroyed object. The reply can still go out when this was the last object: the name is
    // given up, but the connection stays open.
    s.DropObject(live.id);  // live is gone from here on
    return sd_bus_reply_method_return(m, "");
  }

  static int OnNameOwnerChanged(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& s = *static_cast<Impl*>(userdata);
    const char* name = nullptr;
    const char* oldOwner = nullptr;
    const char* newOwner = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
    // An empty new owner means the name has left the bus; other changes of ownership are ignored.
    if (newOwner[0] != '\0') return 0;
    const std::string owner = name;
    // Ids are collected first because DropObject() erases from the map, which would invalidate the
    // iterator of a loop running over it.
    std::vector<uint64_t> orphaned;
    for (const auto& [id, live] : s.objects) {
      if (live->owner == owner) orphaned.push_back(id);
    }
    if (!orphaned.empty()) {
      s.Log("client " + owner + " vanished; releasing " + std::to_string(orphaned.size()) +
            " object(s)");
    }
    for (uint64_t id : orphaned) s.DropObject(id);
    return 0;
  }

  static const sd_bus_vtable kFactoryVtable[];
  static const sd_bus_vtable kObjectVtable[];
};

// Signatures here must match what the handlers read and append. ClassId may be marked constant
// because the factory is not changed after construction.
const sd_bus_vtable AutomationServer::Impl::kFactoryVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("CreateInstance", "", "o", &Impl::OnCreate, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("ClassId", "s", &Impl::OnClassId, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END};

// In "(ybbv)a(ybbv)" the first struct is the result and the array holds the arguments; OnInvoke()
// must append them in that order.
const sd_bus_vtable AutomationServer::Impl::kObjectVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Invoke", "iya(ybbv)", "(ybbv)a(ybbv)", &Impl::OnInvoke,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetIdOfName", "s", "i", &Impl::OnGetIdOfName, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Release", "", "", &Impl::OnRelease, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

AutomationServer::AutomationServer(ClassFactory factory, LogSink log)
    : impl_(std::make_unique<Impl>(std::move(factory), std::move(log))) {}

AutomationServer::~AutomationServer() {
  // Without a bus no handler can have run, so there are no objects or slots to take down.
  if (!impl_->bus) return;
  // Objects go before the bus they are published on.
  impl_->objects.clear();
  impl_->liveCount = 0;
  impl_->watches.clear();
  impl_->retiredSlots.clear();
  // The slots carry raw pointers to the Impl, so they are dropped while both it and the bus still
  // exist.
  impl_->objectListSlot.reset();
  impl_->objectSlot.reset();
  impl_->factorySlot.reset();
}

bool AutomationServer::Connect() {
  Impl& s = *impl_;
  if (s.wake.fd() < 0) {
    s.Log("cannot create a wake-up descriptor");
    return false;
  }
  sd_bus* raw = nullptr;
  int r = sd_bus_open_user(&raw);
  if (r < 0) {
    s.Log("cannot open the session bus: " + std::string(std::strerror(-r)));
    return false;
  }
  s.bus.reset(raw);
  // A failed step leaves its slot untouched, so each starts from none.
  sd_bus_slot* slot = nullptr;
  r = sd_bus_add_object_vtable(s.bus.get(), &slot, wire::kFactoryPath, wire::kFactoryInterface,
                               Impl::kFactoryVtable, &s);
  s.factorySlot.reset(slot);
  if (r >= 0) {
    slot = nullptr;
    r = sd_bus_add_fallback_vtable(s.bus.get(), &slot, wire::kObjectPathPrefix,
                                   wire::kDispatchInterface, Impl::kObjectVtable, &Impl::FindObject,
                                   &s);
    s.objectSlot.reset(slot);
  }
  if (r >= 0) {
    slot = nullptr;
    r = sd_bus_add_node_enumerator(s.bus.get(), &slot, wire::kObjectPathPrefix, &Impl::ListObjects,
                                   &s);
    s.objectListSlot.reset(slot);
  }
  if (r < 0) {
    s.Log("cannot publish the objects: " + std::string(std::strerror(-r)));
    return false;
  }
  // Comes last, because once the name is owned, waiting create requests may be delivered and the
  // factory must already answer. With flags 0 there is no queueing: a name owned by another
  // process is a failure.
  r = sd_bus_request_name(s.bus.get(), s.factory.progId.c_str(), 0);
  if (r < 0) {
    s.Log("cannot own the bus name \"" + s.factory.progId + "\": " + std::strerror(-r));
    return false;
  }
  return true;
}

void AutomationServer::Run() {
  Impl& s = *impl_;
  if (!s.bus) return;
  sd_bus* bus = s.bus.get();
  // Both flags are read between messages, so a Stop() from inside a member takes effect after that
  // call has been answered. A Stop() made before Run() makes it return at once.
  while (!s.stopRequested && !s.ending) {
    s.retiredSlots.clear();
    const int r = sd_bus_process(bus, nullptr);
    if (r < 0) {
      s.Log("bus connection lost: " + std::string(std::strerror(-r)));
      break;
    }
    // A positive result means some work was done and more may be queued in sd-bus's own buffer,
    // where poll() would not see it; wait only after 0.
    if (r > 0) continue;
    // Asked anew on each pass, since the events sd-bus wants change, for instance when output is
    // waiting to be written.
    pollfd fds[2] = {{sd_bus_get_fd(bus), static_cast<short>(sd_bus_get_events(bus)), 0},
                     {s.wake.fd(), POLLIN, 0}};
    if (poll(fds, 2, PollTimeoutMs(bus)) < 0 && errno != EINTR) {
      s.Log("poll failed: " + std::string(std::strerror(errno)));
      break;
    }
    if (fds[1].revents & POLLIN) s.wake.Clear();
  }
  if (s.ending) {
    // Answer what already arrived (late create requests learn that the server is ending).
    while (sd_bus_process(bus, nullptr) > 0) {
    }
  }
  s.retiredSlots.clear();
  // Replies may still sit in the send queue; this pushes them out before the caller goes on to end
  // the process.
  sd_bus_flush(bus);
}

int AutomationServer::LiveObjects() const { return impl_->liveCount; }

void AutomationServer::Stop() {
  // Set before the signal, so that the woken loop finds it true; the other way round it could
  // clear the wake-up and go back to waiting.
  impl_->stopRequested = true;
  impl_->wake.Signal();
}

}  // namespace tovrin::automation
