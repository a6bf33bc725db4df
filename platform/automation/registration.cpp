// Registration as a D-Bus activatable service: the bus starts "<exe> -Embedding" when a
// client asks for the ProgID (the bus name) and no process owns it yet.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "common/user_dirs.h"
#include "platform/automation/bus_name.h"
#include "platform/automation/runtime_log.h"
#include "platform/automation/server.h"

namespace tovrin::automation {

namespace fs = std::filesystem;

namespace {

constexpr const char* kClassIdKey = "X-Tovrin-ClassId=";

fs::path ServicesFolder() { return UnderUserDir(UserDataDir(), "/dbus-1/services"); }

// The bus splits Exec= like a shell, so single quotes keep any path in one piece; the
// service file itself then reads a backslash only as "\\".
std::string ExecLine(const std::string& exePath) {
  std::string command = "'";
  for (char c : exePath) command += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  command += "' -Embedding";
  std::string escaped;
  for (char c : command) escaped += (c == '\\') ? std::string("\\\\") : std::string(1, c);
  return "Exec=" + escaped;
}

std::string ServiceFileText(const ClassFactory& factory, const std::string& exePath) {
  return "[D-BUS Service]\nName=" + factory.progId + "\n" + ExecLine(exePath) + "\n" + kClassIdKey +
         factory.classId + "\n";
}

bool Refuse(const LogSink& log, const std::string& why) {
  WriteLog(log, "automation registration: ", why);
  return false;
}

}  // namespace

std::string ServiceFilePath(const std::string& progId) {
  const fs::path folder = ServicesFolder();
  if (folder.empty() || !IsValidBusName(progId)) return {};
  return (folder / (progId + ".service")).string();
}

bool RegisterServer(const ClassFactory& factory, const std::string& exePath, const LogSink& log) {
  const std::string path = ServiceFilePath(factory.progId);
  if (path.empty())
    return Refuse(log, "no data folder, or \"" + factory.progId + "\" is no bus name");
  if (exePath.empty() || exePath[0] != '/' || exePath.find('\n') != std::string::npos)
    return Refuse(log, "the server path must be absolute: \"" + exePath + "\"");
  if (factory.classId.find('\n') != std::string::npos) return Refuse(log, "bad class id");

  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) return Refuse(log, "cannot create " + fs::path(path).parent_path().string());
  // Written beside and renamed, so the bus never reads half a file.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << ServiceFileText(factory, exePath);
    if (!out.flush()) return Refuse(log, "cannot write " + temporary);
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return Refuse(log, "cannot write " + path);
  }
  return true;
}

bool IsRegisteredAs(const std::string& progId, const std::string& exePath) {
  const std::string path = ServiceFilePath(progId);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  // A newline in front, so every line of the file, the first too, is found as "\n<line>\n".
  std::stringstream text;
  text << '\n' << in.rdbuf();
  const std::string content = text.str();
  // Built by appending: GCC 12 at -O3 wrongly warns (-Wrestrict) on "\n" + line + "\n".
  const auto hasLine = [&content](std::string_view line) {
    std::string framed(1, '\n');
    framed.append(line).append(1, '\n');
    return content.find(framed) != std::string::npos;
  };
  return hasLine("Name=" + progId) && hasLine(ExecLine(exePath));
}

bool UnregisterServer(const std::string& progId) {
  const std::string path = ServiceFilePath(progId);
  if (path.empty()) return false;
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

}  // namespace tovrin::automation
