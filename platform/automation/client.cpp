/*
 * Drives one remote object over sd-bus. Create asks the class's factory for an object and records
 * the server's unique name and the object's path; later requests are built for that address by
 * NewCall and sent by Call, which blocks until the reply and turns a bus error into an exception.
 * The attached flag guards the address: Create sets it once both parts are known, Release clears
 * it, and NewCall refuses to build anything without it.
 */
#include "platform/automation/client.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "platform/automation/sd_bus_ptr.h"
#include "platform/automation/server.h"  // InvokeKind
#include "platform/automation/wire.h"

namespace tovrin::automation {

namespace {

// sd-bus reads this as "no time-out": a printer exchange may take minutes.
constexpr uint64_t kNoTimeout = UINT64_MAX;
// A create request can meet a server that is just ending; the bus then starts a new one.
constexpr int kCreateAttempts = 5;

// The request stays the caller's, since sd_bus_call does not take over its reference; the reply's
// reference passes to the returned MessagePtr.
MessagePtr Call(sd_bus* bus, sd_bus_message* request) {
  BusError error;
  sd_bus_message* reply = nullptr;
  const int r = sd_bus_call(bus, request, kNoTimeout, error.get(), &reply);
  if (r < 0) throw wire::ErrorFromBus(error.error, r);
  return MessagePtr(reply);
}

}  // namespace

struct DispatchClient::Impl {
  BusPtr bus;
  std::string server;  // the server's unique name: calls never start a second server
  std::string path;
  bool attached = false;

  MessagePtr NewCall(const char* member) {
    if (!attached) throw AutomationError(AutomationErrc::NotAttached, "no object attached");
    sd_bus_message* raw = nullptr;
    wire::Check(sd_bus_message_new_method_call(bus.get(), &raw, server.c_str(), path.c_str(),
                                               wire::kDispatchInterface, member),
                "building a call");
    return MessagePtr(raw);
  }

  // The request carries the id, the kind and then the arguments; the reply carries the result and
  // then all arguments again, and must be read in that order. With one by-value and one
  // by-reference argument, two come back and only the second is stored.
  Variant Invoke(int dispId, InvokeKind kind, std::vector<Variant>& args) {
    MessagePtr request = NewCall("Invoke");
    wire::Check(sd_bus_message_append(request.get(), "iy", static_cast<int32_t>(dispId),
                                      static_cast<uint8_t>(kind)),
                "building a call");
    wire::Check(wire::AppendVariants(request.get(), args), "building a call");
    MessagePtr reply = Call(bus.get(), request.get());
    Variant result = wire::ReadVariant(reply.get());
    std::vector<Variant> returned = wire::ReadVariants(reply.get());
    // Checked before anything is stored, so a short answer is not indexed past its end and args
    // stays as it was.
    if (returned.size() != args.size()) {
      throw AutomationError(AutomationErrc::BusFailure,
                            "the server answered a wrong argument count");
    }
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i].byRef) args[i] = std::move(returned[i]);
    }
    return result;
  }
};

DispatchClient::DispatchClient(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// An exception that left a destructor would end the process, so a failed release is swallowed
// here. After an explicit Release() this does nothing.
DispatchClient::~DispatchClient() {
  try {
    Release();
  } catch (const AutomationError&) {
    // The server is gone already; nothing is left to release.
  }
}

std::unique_ptr<DispatchClient> DispatchClient::Create(const std::string& progId) {
  auto impl = std::make_unique<Impl>();
  sd_bus* raw = nullptr;
  int r = sd_bus_open_user(&raw);
  if (r < 0) {
    throw AutomationError(AutomationErrc::CreateFailed,
                          std::string("cannot open the session bus: ") + std::strerror(-r));
  }
  impl->bus.reset(raw);

  for (int attempt = 1;; ++attempt) {
    sd_bus_message* request = nullptr;
    BusError error;
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_call(raw, &request, progId.c_str(), wire::kFactoryPath,
                                       wire::kFactoryInterface, "CreateInstance");
    if (r >= 0) r = sd_bus_call(raw, request, kNoTimeout, error.get(), &reply);
    // Unref accepts null, so this also covers a request that could not be built.
    sd_bus_message_unref(request);
    MessagePtr answer(reply);
    if (r >= 0) {
      const char* path = nullptr;
      const char* sender = sd_bus_message_get_sender(reply);
      if (sd_bus_message_read(reply, "o", &path) < 0 || sender == nullptr) {
        throw AutomationError(AutomationErrc::CreateFailed, "malformed answer from " + progId);
      }
      // sender and path point into the reply, so they are copied while answer still holds it.
      impl->server = sender;
      impl->path = path;
      impl->attached = true;
      return std::unique_ptr<DispatchClient>(new DispatchClient(std::move(impl)));
    }
    // Only these two errors are worth another attempt. A request that could not be built leaves
    // error unset, so it counts as final and throws at once.
    const bool serverEnding =
        sd_bus_error_has_names(error.get(), wire::kServerEndingError, SD_BUS_ERROR_NO_REPLY);
    if (!serverEnding || attempt == kCreateAttempts) {
      std::string why = error.error.message != nullptr ? error.error.message : std::strerror(-r);
      throw AutomationError(AutomationErrc::CreateFailed,
                            "cannot create \"" + progId + "\": " + why);
    }
    // The pause grows with each attempt: 100, 200, 300 and 400 ms, one second in all before the
    // fifth and last try.
    std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
  }
}

Variant DispatchClient::Invoke(int dispId, std::vector<Variant>& args) {
  return impl_->Invoke(dispId, InvokeKind::Method, args);
}

void DispatchClient::PutProperty(int dispId, Variant value) {
  std::vector<Variant> args;
  args.push_back(std::move(value));
  // The value is a local copy that nobody reads afterwards, so nothing should be written back into
  // it.
  args[0].byRef = false;
  impl_->Invoke(dispId, InvokeKind::PropertyPut, args);
}

Variant DispatchClient::GetProperty(int dispId) {
  std::vector<Variant> none;
  return impl_->Invoke(dispId, InvokeKind::PropertyGet, none);
}

int DispatchClient::GetIdOfName(const std::string& name) {
  MessagePtr request = impl_->NewCall("GetIdOfName");
  wire::Check(sd_bus_message_append(request.get(), "s", name.c_str()), "building a call");
  MessagePtr reply = Call(impl_->bus.get(), request.get());
  int32_t id = 0;
  wire::Check(sd_bus_message_read(reply.get(), "i", &id), "reading the answer");
  return id;
}

void DispatchClient::Release() {
  if (!impl_->attached) return;
  MessagePtr request = impl_->NewCall("Release");
  // Cleared after NewCall, which would throw on a detached client, and before Call, so that if the
  // call fails the destructor does not send a second release.
  impl_->attached = false;
  Call(impl_->bus.get(), request.get());
}

}  // namespace tovrin::automation
