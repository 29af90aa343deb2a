#include "contest/manifest.h"

#include <nlohmann/json.hpp>

#include "console/json_text.h"

namespace contest {

using json = nlohmann::ordered_json;

std::string ManifestToJson(const Manifest& manifest) {
    json tasks = json::array();
    for (const ManifestTask& task : manifest.tasks)
        tasks.push_back({{"name", task.name}, {"max", task.maxPoints}});
    json out = {{"tasks", tasks}, {"participants", manifest.participants}, {"jobs", manifest.jobs}};
    return console::JsonText(out, console::kIndentedJson) + "\n";
}

bool ManifestFromJson(const std::string& text, Manifest& manifest) {
    json in = json::parse(text, nullptr, false);
    if (!in.is_object() || !in["tasks"].is_array() || !in["participants"].is_array() ||
        !in["jobs"].is_array())
        return false;
    manifest = Manifest{};
    for (const json& task : in["tasks"]) {
        if (!task.is_object() || !task["name"].is_string() || !task["max"].is_number_integer())
            return false;
        manifest.tasks.push_back({task["name"].get<std::string>(), task["max"].get<long long>()});
    }
    for (const json& name : in["participants"]) {
        if (!name.is_string()) return false;
        manifest.participants.push_back(name.get<std::string>());
    }
    for (const json& job : in["jobs"]) {
        if (!job.is_string()) return false;
        manifest.jobs.push_back(job.get<std::string>());
    }
    return true;
}

}  // namespace contest
