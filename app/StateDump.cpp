/*
 * Collects the world's state into ordered JSON and writes it as indented text. Keys keep the order
 * in which they are added and pose values are rounded, so dumps of similar states can be compared
 * line by line. BuildStateDump does the collecting and can be used alone; WriteStateDump adds the
 * file and turns its failures into text.
 */
#include "app/StateDump.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace app {
namespace {

// Four decimals keep the dump readable and stable; -0 prints as 0.
double Tidy(float v) {
    // 0.12345678 becomes 1234.5678, then 1235, then 0.1235. Widening to double first matters for
    // the output: the float nearest 0.1 prints as 0.1 instead of 0.10000000149.
    const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;
}

nlohmann::ordered_json Vec(std::initializer_list<float> values) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (float v : values)
        out.push_back(Tidy(v));
    return out;
}

}  // namespace

nlohmann::ordered_json BuildStateDump(const engine::World& world,
                                      const engine::Preferences* prefs) {
    nlohmann::ordered_json dump;
    dump["scene"] = world.activeScene();
    dump["frame"] = world.time().frameCount;
    dump["time"] = std::round(world.time().time * 10000.0) / 10000.0;
    // ordered_json keeps an object's members in a vector, so adding a key can move the others. The
    // reference is therefore used only until the next key is added to dump.
    auto& objects = dump["objects"] = nlohmann::ordered_json::array();
    for (const engine::SceneObject* obj : world.objects()) {
        const engine::Transform& t = obj->transform();
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        const glm::vec3 s = t.lossyScale();
        nlohmann::ordered_json entry;
        entry["path"] = obj->Path();
        entry["name"] = obj->name();
        entry["active"] = obj->activeInHierarchy();
        entry["position"] = Vec({p.x, p.y, p.z});
        entry["rotation"] = Vec({q.x, q.y, q.z, q.w});
        entry["scale"] = Vec({s.x, s.y, s.z});
        auto& names = entry["components"] = nlohmann::ordered_json::array();
        // Built apart and added to entry after the loop, because a new key in entry could
        // invalidate the names reference while it is still in use.
        nlohmann::ordered_json state = nlohmann::ordered_json::object();
        for (const auto& c : obj->components()) {
            // Skips a component destroyed on its own while its object lives. When the object
            // itself is destroyed, its components are still listed.
            if (c->IsDestroyed() && obj->IsDestroyed() == false) continue;
            names.push_back(c->TypeName());
            nlohmann::ordered_json described = nlohmann::ordered_json::object();
            c->Describe(described);
            // A component that describes nothing appears in the components list but gets no entry
            // in state.
            if (!described.empty()) state[c->TypeName()] = std::move(described);
        }
        entry["state"] = std::move(state);
        objects.push_back(std::move(entry));
    }
    // Without preferences the key is still present, holding an empty object, so readers find the
    // same layout.
    dump["preferences"] = prefs ? prefs->ToJson() : nlohmann::ordered_json::object();
    auto& log = dump["log"] = nlohmann::ordered_json::array();
    for (const engine::LogLine& line : engine::Log::Lines()) {
        log.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
    }
    return dump;
}

std::string WriteStateDump(const engine::World& world, const engine::Preferences* prefs,
                           const std::string& path) {
    // Opened before the dump is built, so a path that cannot be opened fails without walking the
    // world. An existing file is emptied at this point.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write the dump to '" + path + "': " + std::strerror(errno);
    // Invalid UTF-8 in a text must not make the dump fail.
    out << BuildStateDump(world, prefs)
               .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << "\n";
    if (!out) return "cannot write the dump to '" + path + "'";
    return {};
}

}  // namespace app
