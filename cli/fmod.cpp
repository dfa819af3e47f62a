// selin-cli's one use of libm is fmod, called by the XPath `mod` operator of the XML library,
// which selin-cli never evaluates. Defining fmod here keeps libm from being loaded and relocated
// at every start, a tenth of what `selin-cli --version` costs the loader and the kernel.
#include "platform/exact_fmod.h"

#if defined(__x86_64__) || defined(__i386__)
extern "C" double fmod(double x, double y) noexcept { return selin::exactFmod(x, y); }
#endif
