// The zip container's inflater on zlib (raw deflate streams, as zip members hold them).
#pragma once

#include "platform/Services.h"

namespace zl {

class ZlibInflater : public Inflater {
public:
    std::optional<std::string> Inflate(std::string_view deflated, std::size_t size) override;
};

}  // namespace zl
