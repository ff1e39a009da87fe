#include "BinaryOutput.h"

namespace pic::cli {

void UseBinaryOutput() {} // POSIX streams never translate line ends

} // namespace pic::cli
