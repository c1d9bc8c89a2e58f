// The interface stamp the program checks before it calls into the media module.
#include "platform/clips/clip_source.h"

#ifndef BRINDOCK_CLIP_INTERFACE
#error "BRINDOCK_CLIP_INTERFACE is set by the build"
#endif

extern "C" __attribute__((visibility("default"))) const char brindock_media_interface[] =
    BRINDOCK_CLIP_INTERFACE;
