// A configuration server's reply as the client handles it: masked for the
// log (Redacted) and taken as the fetched document.

#include "engine/core/World.h"
#include "engine/services/HttpClient.h"
#include "fuzz/FuzzSupport.h"
#include "game/ads/ServerCommunicator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World world;  // the client logs to the running world
    world.log().Clear();
    std::string text(fuzz::Bytes(data, size));
    (void)VantorelStudio::ServerCommunicator::Redacted(text);
    engine::HttpResponse reply;
    reply.outcome = engine::HttpResponse::Outcome::Ok;
    reply.status = 200;
    reply.body = text;
    (void)VantorelStudio::ServerCommunicator::NetworkIdsJson(reply);
    return 0;
}
