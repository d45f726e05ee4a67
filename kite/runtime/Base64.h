#pragma once

namespace kite {

// Decodes standard base64 text. Bytes outside the alphabet (line breaks, spaces, NULs) are
// skipped and the first "=" ends the data. out must hold inLength * 3 / 4 bytes. Returns the
// number of errors: 1 when a lone digit stands before "=", else 0; bytes decoded before an error
// are kept.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char* out,
                 unsigned int* outLength);

// Decodes into a new malloc'ed block stored in *out, which the caller frees. Returns the decoded
// length, or 0 with *out null when decoding fails.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

} // namespace kite
