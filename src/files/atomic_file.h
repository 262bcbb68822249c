#pragma once
// Putting a whole file in place at once: readers see the old file or the
// new one, never a part. Chemical files and everything orbitool writes go
// through here, or through OutputFiles (output_files.h) when several files
// must be replaced together.
#include <functional>
#include <string>

#include "common/piece_sink.h"
#include "common/result.h"

namespace orbi {

// Writes `bytes` to `path` so that the old file is either left whole or
// replaced whole: the bytes go to a new temporary file beside the target
// (".NAME.tmpXXXXXX"), which is renamed over the target only after every
// byte was written and the file closed. On any failure the temporary file
// is removed and the target is as it was. A new file gets the usual
// permissions (0666 less the umask), a replaced one keeps its own. Symbolic
// links are followed, dangling ones too: the file they name is written, in
// its own folder, and the links stay links. Refused, with the target
// untouched: a directory, a device or pipe, and a file without write
// permission for its owner (the rename alone would replace it). The name is
// resolved as Dos::resolve does (an existing file differing only in letter
// case is used). Errors carry the name as given.
// SIGTERM, SIGHUP or SIGINT during the write remove the temporary file
// before they end the program (save_signals.h).
// No fsync: a crash of the whole machine may still lose the new bytes.
Status write_file_atomically(const std::string& path, const std::string& bytes);

// The same for a file made piece by piece: `produce` hands every piece to
// the sink it is given, so a large file need never be in memory whole. When
// `produce` fails, its error is returned and the target is as it was.
Status write_file_atomically(const std::string& path, const std::function<Status(const PieceSink&)>& produce);

}  // namespace orbi
