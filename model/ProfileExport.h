#pragma once
// Marks the few profile-library names that must be one and the same in every
// deliverable (exception types caught across a plug-in boundary). Everything
// else in the library keeps the hidden default, so each deliverable has its
// own copy of the statics.
#define MSF_PROFILE_SHARED __attribute__((visibility("default")))
