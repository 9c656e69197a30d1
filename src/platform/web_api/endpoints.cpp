#include "platform/web_api/endpoints.h"

namespace farland {

void ApiResult::Read(const Json& answer) {
  JsonRead(answer, "code", code);
  JsonRead(answer, "message", message);
}

namespace VessaAPIs {

void Token::Result::Read(const Json& answer) {
  ApiResult::Read(answer);
  JsonRead(answer, "token", token);
}

void SignIn::Result::Read(const Json& answer) {
  ApiResult::Read(answer);
  JsonRead(answer, "playerId", playerId);
  JsonRead(answer, "gametoken", gametoken);
  for (const Json& entry : JsonMember(answer, "channels")) {
    Channels& channel = channels.emplace_back();
    JsonRead(entry, "channelType", channel.channelType);
    JsonRead(entry, "channelId", channel.channelId);
    JsonRead(entry, "photoUrl", channel.photoUrl);
  }
}

void Inquiry::Result::Read(const Json& answer) {
  ApiResult::Read(answer);
  JsonRead(answer, "playerId", playerId);
}

void ServerList::Result::Read(const Json& answer) {
  ApiResult::Read(answer);
  for (const Json& entry : JsonMember(answer, "slist")) {
    ServerListValue& server = slist.emplace_back();
    JsonRead(entry, "server_index", server.server_index);
    JsonRead(entry, "server_name", server.server_name);
    JsonRead(entry, "public_ip", server.public_ip);
    JsonRead(entry, "server_port", server.server_port);
    JsonRead(entry, "max_user_count", server.max_user_count);
    JsonRead(entry, "cur_user_count", server.cur_user_count);
    JsonRead(entry, "defaultflag", server.defaultflag);
  }
}

void Skulist::Result::Read(const Json& answer) {
  ApiResult::Read(answer);
  for (const Json& entry : JsonMember(answer, "skulist")) {
    SkulistModel& sku = skulist.emplace_back();
    JsonRead(entry, "platformType", sku.platformType);
    JsonRead(entry, "title", sku.title);
    JsonRead(entry, "productId", sku.productId);
    JsonRead(entry, "inAppCode", sku.inAppCode);
    JsonRead(entry, "priceForDisplay", sku.priceForDisplay);
    JsonRead(entry, "priceCent", sku.priceCent);
  }
}

void Register::Result::Read(const Json& answer) {
  ApiResult::Read(answer);
  JsonRead(answer, "platformType", platformType);
  JsonRead(answer, "playerId", playerId);
  JsonRead(answer, "productId", productId);
  JsonRead(answer, "token", token);
}

}  // namespace VessaAPIs
}  // namespace farland
