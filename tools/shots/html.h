#pragma once
// Putting untrusted store text into an HTML page: escaped text, URL-encoded file names and
// anchor names that hold only safe characters.
#include <string>

namespace shots::html {

// Windows-1252 text as escaped UTF-8, for element content and double-quoted attributes.
// Control characters become U+FFFD.
std::string Text(const std::string& text);

// A native path (UTF-8 or raw bytes) escaped as it is.
std::string Native(const std::string& text);

// A file name of the output folder as a relative URL: every byte but letters, digits and
// "-._~" percent-encoded.
std::string Url(const std::string& file);

// An anchor name made of letters, digits, "_" and "-": every other byte becomes ".XX", so
// distinct names give distinct anchors and plain room names stay readable ("room-_PICKS").
std::string Id(const std::string& name);

}  // namespace shots::html
