"""The scratch-fs test extension packed, with the workspace's files in it:
a virtual workspace, halvex-scratch:/scripts, as github.dev's vscode-vfs: is
one. VS Code installs a package from its extension/ folder alone."""

import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
FOLDER = "halvex-scratch:/scripts"


def pack(vsix):
    with zipfile.ZipFile(vsix, "w") as packed:
        for source in sorted((HERE / "scratch-fs").iterdir()):
            packed.write(source, f"extension/{source.name}")
        for source in sorted((HERE / "workspace").iterdir()):
            packed.write(source, f"extension/files/{source.name}")
    return vsix
