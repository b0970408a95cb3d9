// The designer event reader: a list of {target, operation, argument} over a
// small hierarchy with components that have operations, then invoked.

#include "engine/core/BoundedJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/DesignerEventReader.h"
#include "engine/scene/Registry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json list;
    try {
        list = engine::ParseJsonBounded(fuzz::Bytes(data, size), /*allowComments=*/true);
    } catch (const std::exception&) {
        return 0;
    }
    if (!list.is_array()) return 0;  // as the field reader refuses anything else
    engine::World world;
    engine::GameObject* root = world.CreateObject("Panel");
    engine::GameObject* child = world.CreateObject("Confetti", root->transform());
    child->AddComponent<engine::ParticleSystem>();
    world.CreateObject("Other");
    try {
        engine::DesignerEvent event;
        for (auto& b : engine::DesignerEventReader::Read(list, root, world)) event.Bind(std::move(b));
        event.Invoke();
        world.Step(1.0 / 60);
    } catch (const engine::LoadError&) {}
    return 0;
}
