/*
 * Turns text into an enciphered Base64 string and back, and cuts tagged sections out of a text.
 * EncryptString hashes the pass phrase, enciphers and encodes; DecryptString goes the other way
 * and stops at the first step that refuses, which leaves its reason in `why`. Both directions run
 * through RunCipher, which derives the key and vector anew on each call, so nothing is kept
 * between calls. Salt, iteration count and the split of the derived bytes must stay the same, or
 * text stored earlier can no longer be read.
 */
#include "items/USecurity.h"

#include <memory>

#include <openssl/evp.h>

namespace {

// Lets unique_ptr release the OpenSSL context on every early return in RunCipher.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// A null `why` means that the caller does not want the reason.
void Say(std::string* why, const char* text) {
    if (why) *why = text;
}

// The 32-byte key followed by the 16-byte vector.
bool DeriveKeyAndVector(const USecurity::Bytes& passwordBytes, std::uint8_t (&out)[48]) {
    // The array comes in by reference, so sizeof out is the full 48 bytes and not the size of a
    // pointer.
    return PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(passwordBytes.data()),
                                  static_cast<int>(passwordBytes.size()), USecurity::kSalt, sizeof USecurity::kSalt,
                                  USecurity::kIterations, sizeof out, out) == 1;
}

std::optional<USecurity::Bytes> RunCipher(const USecurity::Bytes& input, const USecurity::Bytes& passwordBytes,
                                          bool encrypt) {
    std::uint8_t keyAndVector[48];
    if (!DeriveKeyAndVector(passwordBytes, keyAndVector)) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyAndVector, keyAndVector + 32, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when enciphering: 20 bytes become 32, and 32 become 48. The input
    // size plus 16 is therefore enough in both directions.
    USecurity::Bytes out(input.size() + 16);
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Writes the last block behind what Update gave. When deciphering it also checks the padding,
    // which is where a wrong key usually shows.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so none
        // of them is accepted as a first byte.
        if (c >= 0xC2 && c <= 0xDF) more = 1, cp = c & 0x1Fu;
        else if (c >= 0xE0 && c <= 0xEF) more = 2, cp = c & 0x0Fu;
        else if (c >= 0xF0 && c <= 0xF4) more = 3, cp = c & 0x07u;
        else return false;
        // The last byte needed sits at i + more. With 3 bytes of text, i at 1 and more at 2, 1 + 2
        // >= 3 refuses the cut-off character before it is read.
        if (i + static_cast<size_t>(more) >= text.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((d & 0xC0u) != 0x80u) return false;
            // Each following byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and then
            // 0x20AC, the euro sign.
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Two-byte forms need no test here, since the lowest first byte, C2, already gives at
        // least 0x80.
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

}  // namespace

USecurity::Bytes USecurity::PasswordBytes(std::string_view password) {
    Bytes digest(32);
    unsigned int length = 0;
    if (EVP_Digest(password.data(), password.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
    digest.resize(length);
    return digest;
}

std::string USecurity::ToBase64(const Bytes& bytes) {
    // Four characters for each started group of three bytes, plus one for the zero that
    // EVP_EncodeBlock appends: 16 bytes need 4 * 6 + 1 = 25, cut to 24 below.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n < 0 ? 0 : n));
    return out;
}

std::optional<USecurity::Bytes> USecurity::FromBase64(std::string_view text, std::string* why) {
    if (text.empty() || text.size() % 4 != 0) {
        Say(why, "the text is not whole Base64 groups");
        return std::nullopt;
    }
    // EVP_DecodeBlock skips leading blanks and takes padding anywhere in the last group, so the
    // alphabet and the padding's place are checked here first.
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        // After a padding sign no letter passes any more, so AB=C is refused while ABC= and AB==
        // go through.
        if (letter && padding == 0) continue;
        // The text has at least 4 characters here, so the subtraction cannot wrap.
        if (c == '=' && i >= text.size() - 2) {
            ++padding;
            continue;
        }
        Say(why, "the text holds characters outside Base64 or misplaced padding");
        return std::nullopt;
    }
    // Three bytes per group: 24 characters ending in == decode to 18, and 16 remain once the two
    // padding bytes are cut off.
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < padding) {
        Say(why, "the text is not Base64");
        return std::nullopt;
    }
    // The decoder counts the padding as bytes.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

USecurity::Bytes USecurity::AES_Encrypt(const Bytes& bytes, const Bytes& passwordBytes) {
    // Padding gives even an empty input one 16-byte block, so an empty result can only mean
    // failure; EncryptString relies on this.
    return RunCipher(bytes, passwordBytes, true).value_or(Bytes{});
}

std::optional<USecurity::Bytes> USecurity::AES_Decrypt(const Bytes& bytes, const Bytes& passwordBytes, std::string* why) {
    if (bytes.empty() || bytes.size() % 16 != 0) {
        Say(why, "the cipher text is not whole AES blocks");
        return std::nullopt;
    }
    auto plain = RunCipher(bytes, passwordBytes, false);
    if (!plain) Say(why, "the text does not decipher (a wrong pass phrase or damaged text)");
    return plain;
}

std::string USecurity::EncryptString(std::string_view input, std::string_view password) {
    const Bytes plain(input.begin(), input.end());
    const Bytes cipher = AES_Encrypt(plain, PasswordBytes(password));
    return cipher.empty() ? std::string() : ToBase64(cipher);
}

std::optional<std::string> USecurity::DecryptString(std::string_view input, std::string_view password, std::string* why) {
    auto cipher = FromBase64(input, why);
    if (!cipher) return std::nullopt;
    auto plain = AES_Decrypt(*cipher, PasswordBytes(password), why);
    if (!plain) return std::nullopt;
    std::string text(plain->begin(), plain->end());
    // A wrong pass phrase can by chance leave padding that passes, so the text itself is checked
    // as well.
    if (!IsUtf8(text)) {
        Say(why, "the deciphered text is not UTF-8");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> USecurity::ExtractBetween(std::string_view input, std::string_view startTag,
                                                     std::string_view endTag, bool inclusive) {
    const size_t start = input.find(startTag);
    if (start == std::string_view::npos) return std::nullopt;
    const size_t from = start + startTag.size();
    // Searching from behind the start tag passes over earlier end tags and lets both tags be the
    // same text.
    const size_t end = input.find(endTag, from);
    if (end == std::string_view::npos) return std::nullopt;
    if (end == from) return std::nullopt;
    // Example: in x[12] with the tags [ and ], start is 1, from is 2 and end is 4. Inclusive takes
    // 4 characters from 1, giving [12]; otherwise 2 from 2, giving 12.
    if (inclusive) return std::string(input.substr(start, end + endTag.size() - start));
    return std::string(input.substr(from, end - from));
}
