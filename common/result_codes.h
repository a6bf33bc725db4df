#pragma once
// Result codes shared by every layer, and their fixed texts.
#include <cstdint>
#include <string>

namespace tovrin {

using ResultCode = int32_t;

inline constexpr ResultCode kSuccess = 0;
inline constexpr ResultCode ERR_ALREADY_CONNECTED = 10001;
inline constexpr ResultCode ERR_NOT_CONNECTED = 10002;
inline constexpr ResultCode ERR_NO_ANSWER = 10003;
inline constexpr ResultCode ERR_BAD_ANSWER = 10004;
inline constexpr ResultCode ERR_COMM = 10005;
inline constexpr ResultCode ERR_BAD_PARAMS = 10006;
inline constexpr ResultCode ERR_EXEC = 10007;

// Windows error numbers that clients know and that the Linux layers map errno onto.
inline constexpr ResultCode WIN_ERROR_FILE_NOT_FOUND = 2;
inline constexpr ResultCode WIN_ERROR_ACCESS_DENIED = 5;
inline constexpr ResultCode WIN_ERROR_INVALID_HANDLE = 6;
inline constexpr ResultCode WIN_ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr ResultCode WIN_ERROR_GEN_FAILURE = 31;
inline constexpr ResultCode WIN_ERROR_INVALID_PARAMETER = 87;
inline constexpr ResultCode WIN_ERROR_PROC_NOT_FOUND = 127;
inline constexpr ResultCode WIN_ERROR_MOD_NOT_FOUND = 126;
inline constexpr ResultCode WIN_ERROR_BAD_PATHNAME = 161;
inline constexpr ResultCode WIN_ERROR_SERVICE_NO_THREAD = 1054;

// The text GetErrorString shows for `code` (UTF-8): the library's own texts for
// 10001..10007, "SUCCESS" for 0, otherwise "Return Error No : <code> ".
std::string ResultCodeText(ResultCode code);

}  // namespace tovrin
