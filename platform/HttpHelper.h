#pragma once
// HttpHelper: sends a GET or POST built from a table of fields and hands the answer to a
// callback, through a routine on the component that runs it (the routine, and its request, go
// with that component). The transfer is the engine's (engine/http): in the background, resumed on
// the main thread, with the configured time-out and the engine's body cap, so a silent server ends
// as an ordinary request error rather than a routine that waits for ever.
//
// Query names and values are percent-encoded (letters, digits and "-._~" stay as they are), so a
// value holding "&", "=", "#" or a space cannot change the request.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/http/HttpForm.h"
#include "engine/routine/Routine.h"
#include "platform/FormTable.h"

namespace engine {
class Component;
}

namespace platform {

class HttpHelper {
public:
    enum class MethodType { GET = 0, POST = 1 };

    // Kept as the game's interface spells it.
    struct DownloadHanlderType {
        static constexpr std::string_view kHttpTEXT = "TEXT";  // the body as text
        static constexpr std::string_view kHttpBYTE = "BYTE";  // the body as raw bytes
    };

    // What a callback is handed: the body as text or as bytes, or the error text.
    using Payload = std::variant<std::string, std::vector<std::uint8_t>>;
    using Callback = std::function<void(const Payload&)>;

    // Builds the request for `method` from `url` and `form` (may be null) and runs it on
    // `component`. Any other method value does nothing.
    static void Request(engine::Component& component, const std::string& url, MethodType method,
                        const FormTable* form, Callback callback, Callback errorCallback,
                        std::string_view responseType);

    // The URL, "?" (or "&" when it already holds a "?"), then name=value pairs joined by "&".
    static std::string CreateGetData(const std::string& url, const FormTable* form);
    // Byte values become file parts, everything else text fields. Never empty-handed: without
    // fields it is an empty form.
    static engine::HttpForm CreatePostData(const FormTable* formData);

    // The request routine: a POST of `form` when there is one, else a GET of `url`. dateType is
    // the response type; the parameter's name is kept as the game's interface spells it.
    static engine::Routine Request(std::string url, std::optional<engine::HttpForm> form,
                                   Callback callback, Callback errorCallback, std::string dateType);
};

}  // namespace platform
