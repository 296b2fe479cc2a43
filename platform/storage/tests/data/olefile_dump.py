"""Lists a compound file with olefile: storages, streams with their bytes, and
the summary properties, one line each, in olefile's order."""
import sys

import olefile

ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
for path in ole.listdir(streams=True, storages=True):
    name = "\\".join(path)
    if ole.get_type(path) == olefile.STGTY_STORAGE:
        print("storage", name)
    else:
        print("stream", name, ole.get_size(path), ole.openstream(path).read().hex())
meta = ole.get_metadata()
for key in ("title", "author", "company"):
    value = getattr(meta, key)
    print(key, value.decode("utf-8") if value is not None else "-")
ole.close()
