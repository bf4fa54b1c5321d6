// UTF-8 <-> UTF-32 by explicit code: no locale is involved, and nothing reads
// past its input.
#pragma once

#include <cstddef>
#include <string>

// Decodes n bytes into out, which has room for n characters, and returns the
// number of characters written. Each maximal ill-formed subsequence becomes
// one U+FFFD; *wellFormed (when given) tells whether that ever happened.
size_t DecodeUtf8(const unsigned char* in, size_t n, wchar_t* out, bool* wellFormed = nullptr);

// True when the n bytes are well-formed UTF-8 (the rule of DecodeUtf8).
// Allocates nothing.
bool IsWellFormedUtf8(const unsigned char* in, size_t n);

// Writes the UTF-8 form of one character (at most 4 bytes) and returns its
// length. Surrogates and values above U+10FFFF are written as U+FFFD.
size_t EncodeUtf8(wchar_t ch, char* out);

// Appends the UTF-8 form of the text to out.
void AppendUtf8(const std::wstring& text, std::string& out);
