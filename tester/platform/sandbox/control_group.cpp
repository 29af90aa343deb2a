#include "platform/sandbox/control_group.h"

namespace platform::sandbox {

std::unique_ptr<ControlGroup> MakeControlGroup(const GroupLimits& limits, GroupKind kind,
                                               SandboxFailure* why) {
    std::unique_ptr<ControlGroup> group;
    SandboxFailure v1, v2;
    if (kind != GroupKind::V1) group = MakeControlGroupV2(limits, &v2);
    if (group == nullptr && kind != GroupKind::V2) group = MakeControlGroupV1(limits, &v1);
    // A v1 machine shows an empty cgroup2 beside its hierarchies: where
    // they are, what stopped v1 is the news.
    bool v1Mounted = v1.Failed() && v1.step != SandboxStep::NoGroupHierarchy;
    if (group == nullptr && why != nullptr) *why = v1Mounted || !v2.Failed() ? v1 : v2;
    return group;
}

}  // namespace platform::sandbox
