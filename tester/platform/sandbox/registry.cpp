#include "platform/sandbox/registry.h"

#include <mutex>
#include <unordered_map>

namespace platform::sandbox {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<uint32_t, Sandbox*> owners;
    uint32_t next = kIdBase;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // outlives static destructors
    return *registry;
}

}  // namespace

uint32_t Register(Sandbox* sandbox) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    uint32_t id = r.next;
    r.next = r.next == 0xFFFFFFFEu ? kIdBase : r.next + 1;
    r.owners[id] = sandbox;
    return id;
}

void Unregister(uint32_t id) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.owners.erase(id);
}

Sandbox* Find(uint32_t id) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.owners.find(id);
    return it == r.owners.end() ? nullptr : it->second;
}

}  // namespace platform::sandbox
