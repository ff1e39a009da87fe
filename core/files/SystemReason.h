#pragma once

#include <string>

namespace pic {

// The system's reason for an errno value, as strerror words it, made safely
// on any thread (strerror's own buffer is shared by every thread).
std::string SystemReason(int code);

} // namespace pic
