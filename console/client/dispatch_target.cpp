/*
 * Puts the platform's automation client behind DispatchTarget, forwarding dispatch ids and
 * arguments unchanged, so the driver never handles the client type itself.
 */
#include "console/client/dispatch_target.h"

#include "platform/automation/client.h"

namespace {

using tovrin::automation::DispatchClient;
using tovrin::automation::Variant;

class ClientTarget final : public DispatchTarget {
 public:
  explicit ClientTarget(std::unique_ptr<DispatchClient> client) : client_(std::move(client)) {}
  Variant Invoke(int dispId, std::vector<Variant>& args) override {
    // The list goes on by reference, not as a copy: the driver reads by-reference results from
    // this same vector afterwards.
    return client_->Invoke(dispId, args);
  }
  void PutProperty(int dispId, Variant value) override {
    client_->PutProperty(dispId, std::move(value));
  }

 private:
  std::unique_ptr<DispatchClient> client_;  // releases the object when destroyed
};

}  // namespace

std::unique_ptr<DispatchTarget> CreateAutomationObject(const std::string& progId) {
  return std::make_unique<ClientTarget>(DispatchClient::Create(progId));
}
