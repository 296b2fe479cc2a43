# Prints the total editing time in a compound file's summary information, in
# whole seconds as olefile gives it; -1 when the file has none.
import sys

import olefile

f = olefile.OleFileIO(sys.argv[1])
seconds = f.get_metadata().total_edit_time
f.close()
print(-1 if seconds is None else int(seconds))
