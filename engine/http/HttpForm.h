#pragma once
// HttpForm: the fields of a POST, in the order they were added. Text fields only: sent as
// application/x-www-form-urlencoded, names and values percent-encoded. With at least one file part
// (raw bytes under a file name and a content type): sent as multipart/form-data, every field a
// part of its own.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class HttpForm {
public:
    struct Part {
        std::string name;
        std::string data;  // the text, or the file's bytes
        bool isFile = false;
        std::string fileName;
        std::string contentType;
    };

    static constexpr const char* kDefaultFileType = "application/octet-stream";

    void AddField(std::string name, std::string value);
    // A file name left empty is the field's name.
    void AddBinaryData(std::string name, std::span<const std::uint8_t> bytes,
                       std::string fileName = {}, std::string contentType = kDefaultFileType);

    const std::vector<Part>& parts() const { return _parts; }
    bool empty() const { return _parts.empty(); }
    bool multipart() const { return _fileParts > 0; }
    // name=value pairs joined by "&", names and values percent-encoded (the body of a form
    // without file parts).
    std::string UrlEncoded() const;

private:
    std::vector<Part> _parts;
    int _fileParts = 0;
};

}  // namespace engine
