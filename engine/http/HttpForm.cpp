/*
 * Collects form fields in order and joins them into a percent-encoded body; a count of file parts,
 * kept as they are added, decides whether the form is multipart.
 */
#include "engine/http/HttpForm.h"

#include "engine/http/UrlEncode.h"

namespace engine {

void HttpForm::AddField(std::string name, std::string value) {
    _parts.push_back({std::move(name), std::move(value), false, {}, {}});
}

void HttpForm::AddBinaryData(std::string name, std::span<const std::uint8_t> bytes,
                             std::string fileName, std::string contentType) {
    // Must run before name is moved into the part below.
    if (fileName.empty()) fileName = name;
    // The string is only a byte container; zeros are kept.
    std::string data(bytes.begin(), bytes.end());
    _parts.push_back(
        {std::move(name), std::move(data), true, std::move(fileName), std::move(contentType)});
    ++_fileParts;
}

std::string HttpForm::UrlEncoded() const {
    std::string out;
    for (const Part& part : _parts) {
        if (!out.empty()) out += '&';
        out += PercentEncode(part.name);
        out += '=';
        out += PercentEncode(part.data);
    }
    return out;
}

}  // namespace engine
