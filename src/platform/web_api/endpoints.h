#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/account/channel.h"
#include "platform/utility.h"
#include "platform/web_api/vessa_code.h"
#include "support/json.h"

namespace farland {

FARLAND_ENUM(MethodType, int32_t, NONE, GET, POST);
FARLAND_ENUM(HTTP_ERROR_CODE, int32_t, None = 200, BadRequest = 400, BadToken = 401, NotExist = 404, Deprecated = 410,
             TokenExpired = 419, TooManyRequests = 429, ServerError = 500);

struct VSAPI {
  std::string_view resource;
  bool requireToken = true;
  MethodType methodType = MethodType::POST;
};

// A member that an answer lacks keeps its default, so an answer without a code is a success.
struct ApiResult {
  VessaCode code = VessaCode::SUCCESS;
  std::string message;

  bool Succeeded() const { return code == VessaCode::SUCCESS; }
  void Read(const Json& answer);
};

// One channel account that is linked to a player.
struct Channels {
  Channel channelType = Channel::GUEST;
  std::string channelId;
  std::string photoUrl;
};

struct ServerListValue {
  int32_t server_index = 0;
  std::string server_name;
  std::string public_ip;
  int32_t server_port = 0;
  int32_t max_user_count = 0;
  int32_t cur_user_count = 0;
  int16_t defaultflag = 0;
};

struct SkulistModel {
  Platform platformType = Platform::Unknown;
  std::string title;
  std::string productId;
  std::string inAppCode;
  std::string priceForDisplay;
  int32_t priceCent = 0;
};

// Each endpoint of the web API is its descriptor and the record of its answer.
namespace VessaAPIs {

struct Token {
  static constexpr VSAPI kApi{.resource = "auth/token", .requireToken = false};
  struct Result : ApiResult {
    std::string token;
    void Read(const Json& answer);
  };
};

struct TokenInfo {
  static constexpr VSAPI kApi{"auth/tokenInfo"};
  using Result = ApiResult;
};

struct SignIn {
  static constexpr VSAPI kApi{"session/signIn"};
  struct Result : ApiResult {
    std::string playerId;
    std::string gametoken;
    std::vector<Channels> channels;
    void Read(const Json& answer);
  };
};

struct CheckValid {
  static constexpr VSAPI kApi{"session/checkValid"};
  using Result = ApiResult;
};

struct Inquiry {
  static constexpr VSAPI kApi{"channel/inquiry"};
  struct Result : ApiResult {
    std::string playerId;
    void Read(const Json& answer);
  };
};

struct Connect {
  static constexpr VSAPI kApi{"channel/connect"};
  using Result = ApiResult;
};

struct Disconnect {
  static constexpr VSAPI kApi{"channel/disconnect"};
  using Result = ApiResult;
};

struct ServerList {
  static constexpr VSAPI kApi{"game/slist"};
  struct Result : ApiResult {
    std::vector<ServerListValue> slist;
    void Read(const Json& answer);
  };
};

struct Skulist {
  static constexpr VSAPI kApi{"inapp/skulist"};
  struct Result : ApiResult {
    std::vector<SkulistModel> skulist;
    void Read(const Json& answer);
  };
};

struct Register {
  static constexpr VSAPI kApi{"inapp/register"};
  struct Result : ApiResult {
    Platform platformType = Platform::Unknown;
    std::string playerId;
    std::string productId;
    std::string token;
    void Read(const Json& answer);
  };
};

}  // namespace VessaAPIs
}  // namespace farland
