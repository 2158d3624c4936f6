#!/usr/bin/env python3
"""Packs the site into a zip whose bytes depend on its files alone: members in
sorted order under one folder, each readable by all and writable by its owner,
dated EPOCH (the last commit's time) as a UTC calendar time, with no extra
fields (which would carry each file's access and change times).

Usage: make_site_zip.py SITE ZIP FOLDER EPOCH FILE..."""

import os
import sys
import time
import zipfile
from pathlib import Path


def main():
    site, archive, folder, epoch = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], sys.argv[4]
    date = time.gmtime(int(epoch) if epoch else time.time())[:6]
    archive.parent.mkdir(parents=True, exist_ok=True)
    partial = archive.with_name(archive.name + ".part")
    with zipfile.ZipFile(partial, "w") as packed:
        for name in sorted(sys.argv[5:]):
            member = zipfile.ZipInfo(f"{folder}/{name}", date_time=date)
            member.create_system = 3  # Unix, so that the permissions below count
            member.external_attr = 0o100644 << 16
            member.compress_type = zipfile.ZIP_DEFLATED
            packed.writestr(member, (site / name).read_bytes(), compresslevel=9)
    os.replace(partial, archive)


if __name__ == "__main__":
    main()
