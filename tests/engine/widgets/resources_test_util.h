// Helpers for the resource and snapshot tests: a log recorder, file writers and a sheet builder.
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/log_capture.h"

namespace resources_test {

// The shared log capture, under the name these tests use.
using LogRecorder = testing_support::LogCapture;

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

inline std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A sheet file in the packer's format with the given frames (name, size).
inline std::string sheetText(const std::vector<std::pair<std::string, engine::Size>>& frames) {
  std::string body = "<dict><key>frames</key><dict>";
  float x = 0;
  for (const auto& [name, size] : frames) {
    const std::string w = std::to_string(static_cast<int>(size.width));
    const std::string h = std::to_string(static_cast<int>(size.height));
    body += "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(static_cast<int>(x)) + ",0},{" + w +
            "," + h + "}}</string><key>rotated</key><false/><key>sourceSize</key><string>{" + w + "," + h +
            "}</string></dict>";
    x += size.width;
  }
  body += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>";
  return plist(body);
}

}  // namespace resources_test
