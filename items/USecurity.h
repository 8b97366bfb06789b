#pragma once
// Enciphering of the inventory texts kept in the preference store, and the reading of their
// tagged sections.
//
// The enciphered form: the SHA-256 digest of the pass phrase's UTF-8 bytes is the password of a
// PBKDF2-HMAC-SHA1 derivation (a fixed 8-byte salt, 1000 iterations); its first 32 bytes are the
// AES-256 key and the next 16 the CBC initialisation vector. The plain text's UTF-8 bytes are
// enciphered with AES-256-CBC and PKCS#7 padding, and the cipher text is stored in standard
// Base64 with padding. Changing the salt makes every stored text unreadable.
//
// The stored text is outside input: every reader here checks it and refuses (std::nullopt, with
// the reason in `why` when asked) instead of throwing: a length that is not whole Base64
// quads, characters outside the alphabet, misplaced padding, a cipher text that is not whole
// AES blocks, a failed decipher (wrong pass phrase, bad padding) or a plain text that is not
// UTF-8. Nothing here logs: the pass phrase never reaches the log through these operations.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class USecurity {
public:
    USecurity() = delete;
    using Bytes = std::vector<std::uint8_t>;

    // The fixed salt of the key derivation.
    static constexpr std::uint8_t kSalt[8] = {0x52, 0x61, 0x66, 0x74, 0x53, 0x61, 0x6c, 0x74};
    static constexpr int kIterations = 1000;

    // The enciphered, Base64 form of `input` under `password`; empty only if OpenSSL fails.
    static std::string EncryptString(std::string_view input, std::string_view password);
    // The plain text of a stored form, or nothing when it cannot be deciphered (see above).
    static std::optional<std::string> DecryptString(std::string_view input, std::string_view password,
                                                    std::string* why = nullptr);

    // AES-256-CBC with PKCS#7 under the key and vector derived from `passwordBytes` (the
    // SHA-256 digest of the pass phrase). Decrypt gives nothing on a failed decipher.
    static Bytes AES_Encrypt(const Bytes& bytes, const Bytes& passwordBytes);
    static std::optional<Bytes> AES_Decrypt(const Bytes& bytes, const Bytes& passwordBytes, std::string* why = nullptr);

    // The SHA-256 digest of the pass phrase's bytes.
    static Bytes PasswordBytes(std::string_view password);
    // Standard Base64 with padding, and its strict reader (no line breaks, no spaces).
    static std::string ToBase64(const Bytes& bytes);
    static std::optional<Bytes> FromBase64(std::string_view text, std::string* why = nullptr);

    // The text between the first `startTag` and the first `endTag` after it (the tags included
    // when `inclusive`), or nothing when a tag is missing or the section is empty.
    static std::optional<std::string> ExtractBetween(std::string_view input, std::string_view startTag,
                                                     std::string_view endTag, bool inclusive = false);
};
