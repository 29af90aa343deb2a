/*
 * Converts a protocol between its text and its stored bytes, a length prefix followed by the body.
 * Writing puts the shortest prefix that fits in front of the text and hands the whole to the
 * platform layer; reading loads the whole file, then steps a cursor over prefix and body. Line
 * ends pass through both ways untouched, so text that needs CR LF goes through WithCrLf before it
 * is encoded.
 */
#include "engine/protocol_format.h"

#include <cstdint>

#include "platform/charset.h"

namespace engine {

namespace {

void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads little-endian numbers from the front of a byte string.
class Cursor {
  public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool Take(int size, uint64_t& value) {
        // pos_ never passes the end, so the subtraction cannot wrap; a failed read moves nothing.
        if (bytes_.size() - pos_ < static_cast<size_t>(size)) return false;
        value = 0;
        for (int i = 0; i < size; ++i)
            value |= uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
        pos_ += size;
        return true;
    }
    bool TakeBytes(uint64_t count, std::string_view& out) {
        // Compared with what remains, since pos_ + count could overflow for a huge count.
        if (bytes_.size() - pos_ < count) return false;
        out = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// The length prefix; sets wide when the 16-bit marker precedes it.
platform::FileError TakeLength(Cursor& in, uint64_t& length, bool& wide) {
    using platform::FileError;
    const FileError kShort = FileError::EndOfFile;
    if (!in.Take(1, length)) return kShort;
    if (length < 0xFF) return FileError::None;
    if (!in.Take(2, length)) return kShort;
    // The marker counts once: after it, a second 0xFFFE is a plain length of 65534, so the
    // recursion goes one level deep at most.
    if (length == 0xFFFE && !wide) {
        wide = true;
        return TakeLength(in, length, wide);
    }
    if (length < 0xFFFF) return FileError::None;
    if (!in.Take(4, length)) return kShort;
    if (length < 0xFFFFFFFFu) return FileError::None;
    if (!in.Take(8, length)) return kShort;
    return length < (uint64_t{1} << 31) ? FileError::None : FileError::Generic;
}

}  // namespace

std::string EncodeProtocol(std::string_view text) {
    std::string out;
    uint64_t length = text.size();
    if (length < 0xFF) {
        PutLittleEndian(out, length, 1);
    } else if (length < 0xFFFE) {
        // A length of 0xFFFE takes the next longer form, or it would read back as the 16-bit
        // marker. 300 becomes FF 2C 01.
        PutLittleEndian(out, 0xFF, 1);
        PutLittleEndian(out, length, 2);
    } else if (length < 0xFFFFFFFFu) {
        PutLittleEndian(out, 0xFFFFFF, 3);
        PutLittleEndian(out, length, 4);
    } else {
        // Seven FF bytes are the used-up 1-, 2- and 4-byte fields.
        PutLittleEndian(out, 0xFFFFFFFFFFFFFF, 7);
        PutLittleEndian(out, length, 8);
    }
    out.append(text);
    return out;
}

platform::FileError DecodeProtocol(std::string_view bytes, std::string& text) {
    Cursor in(bytes);
    uint64_t length = 0;
    bool wide = false;
    platform::FileError error = TakeLength(in, length, wide);
    if (error != platform::FileError::None) return error;
    std::string_view body;
    // A wide length counts two-byte units. Bytes after the body are ignored.
    if (!in.TakeBytes(wide ? length * 2 : length, body)) return platform::FileError::EndOfFile;
    text = wide ? platform::Utf16LeToCp1251(body) : std::string(body);
    return platform::FileError::None;
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // Skips the LF of a CR LF pair, which would otherwise give a second line end; LF CR
            // still gives two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

platform::FileError WriteProtocolFile(const std::string& path, std::string_view text) {
    return platform::WriteWholeFile(path, EncodeProtocol(text));
}

platform::FileError ReadProtocolFile(const std::string& path, std::string& text) {
    std::string bytes;
    platform::FileError error = platform::ReadWholeFile(path, bytes);
    if (error != platform::FileError::None) return error;
    return DecodeProtocol(bytes, text);
}

}  // namespace engine
