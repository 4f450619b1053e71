/*
 * Turns a table of fields into one HTTP exchange and one callback. The public Request chooses the
 * form of the data: for GET the fields go into the URL through CreateGetData, for POST into a body
 * through CreatePostData. Both end in the same routine, which tells them apart only by whether a
 * form is present, waits for the transfer, and picks the callback from the outcome and the
 * response type.
 */
#include "platform/HttpHelper.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/UrlEncode.h"
#include "engine/routine/Routines.h"
#include "services/common/CommonConfigs.h"

namespace platform {
namespace {

engine::HttpOptions RequestOptions() {
    engine::HttpOptions options;
    options.timeoutSeconds = services::CommonConfigs::Http_TimeoutSeconds();
    return options;
}

}  // namespace

void HttpHelper::Request(engine::Component& component, const std::string& url, MethodType method,
                         const FormTable* form, Callback callback, Callback errorCallback,
                         std::string_view responseType) {
    switch (method) {
        case MethodType::GET:
            // nullopt is what makes the routine send a GET; the fields are already in the URL by
            // then.
            engine::StartRoutine(
                component, Request(CreateGetData(url, form), std::nullopt, std::move(callback),
                                   std::move(errorCallback), std::string(responseType)));
            return;
        case MethodType::POST:
            engine::StartRoutine(component,
                                 Request(url, CreatePostData(form), std::move(callback),
                                         std::move(errorCallback), std::string(responseType)));
            return;
    }
}

std::string HttpHelper::CreateGetData(const std::string& url, const FormTable* form) {
    std::string query;
    if (form && !form->empty()) {
        for (const auto& [name, value] : *form) {
            if (!query.empty()) query += '&';
            // Name and value are encoded separately and the joining signs added afterwards, so
            // only those signs act as separators: the field "a b" with value "x&y" becomes
            // "a%20b=x%26y".
            query += engine::PercentEncode(name);
            query += '=';
            query += value.isBytes() ? engine::PercentEncode(std::string_view(
                                           reinterpret_cast<const char*>(value.bytes().data()),
                                           value.bytes().size()))
                                     : engine::PercentEncode(value.text());
        }
    }
    // With one field a=2, "page" becomes "page?a=2" and "page?x=1" becomes "page?x=1&a=2".
    const char* separator = url.find('?') == std::string::npos ? "?" : "&";
    return url + separator + query;
}

engine::HttpForm HttpHelper::CreatePostData(const FormTable* formData) {
    engine::HttpForm form;
    if (!formData) return form;
    for (const auto& [name, value] : *formData) {
        if (value.isBytes()) {
            form.AddBinaryData(name, value.bytes());
        } else {
            form.AddField(name, value.text());
        }
    }
    return form;
}

// The parameters are taken by value because the routine is suspended during the transfer and
// resumes after the caller's own strings and table may be gone.
engine::Routine HttpHelper::Request(std::string url, std::optional<engine::HttpForm> form,
                                    Callback callback, Callback errorCallback,
                                    std::string dateType) {
    engine::HttpRequest request =
        form ? engine::HttpRequest::Post(std::move(url), std::move(*form), RequestOptions())
             : engine::HttpRequest::Get(std::move(url), RequestOptions());
    co_await request;
    if (request.outcome() != engine::HttpOutcome::Success) {
        engine::Log::Error("Request Error: " + request.error());
        // The error text arrives as the same string alternative as a text body, so a function used
        // for both callbacks could not tell them apart. The payload is a temporary: a callback
        // must copy what it wants to keep.
        if (errorCallback) errorCallback(Payload(request.error()));
    } else if (dateType == DownloadHanlderType::kHttpTEXT) {
        if (callback) callback(Payload(request.text()));
    } else if (dateType == DownloadHanlderType::kHttpBYTE) {
        if (callback) {
            const auto bytes = request.bytes();
            callback(Payload(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
        }
    } else {
        // Reached when the transfer succeeded but the response type is neither TEXT nor BYTE;
        // neither callback is called.
        engine::Log::Error("不能这样...");
    }
}

}  // namespace platform
