#!/usr/bin/python3
"""The pictures of one edition of the manual, made twice from the same game and sources, are the same bytes
both times and the same as the build's.

Usage: manual_pictures_test.py CMAKE SOURCE_FOLDER GAME_FOLDER ASSETGEN CALLOUTS LANGUAGE
(LANGUAGE: ja for the manual's top folder, or the code of the edition folder beside it, such as en)
"""
import filecmp
import os
import subprocess
import sys
import tempfile


def make_pictures(cmake, source, game, assetgen, callouts, language, folder):
    out = os.path.join(folder, "pictures")
    result = subprocess.run([cmake, "-D", "GAME=" + game, "-D", "SOURCE=" + source, "-D", "ASSETGEN=" + assetgen,
                             "-D", "CALLOUTS=" + callouts, "-D", "LANGUAGE=" + language,
                             "-D", "WORK=" + os.path.join(folder, "work"),
                             "-D", "OUT=" + out, "-P", os.path.join(source, "manual", "make_pictures.cmake")],
                            capture_output=True, text=True, timeout=500)
    return result.returncode, result.stdout + result.stderr, out


def main():
    cmake, source, game, assetgen, callouts, language = sys.argv[1:7]
    edition = os.path.join(game, "manual") if language == "ja" else os.path.join(game, "manual", language)
    built = os.path.join(edition, "pictures")
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        outs = []
        for run in ("a", "b"):
            code, output, out = make_pictures(cmake, source, game, assetgen, callouts, language,
                                              os.path.join(tmp, run))
            if code != 0:
                failures.append("making the pictures failed:\n" + output)
            outs.append(out)
        if not failures:
            names = sorted(os.listdir(outs[0]))
            if not names:
                failures.append("no pictures were made")
            for other in (outs[1], built):
                if sorted(os.listdir(other)) != names:
                    failures.append("%s holds %s, not %s" % (other, sorted(os.listdir(other)), names))
                    continue
                _, mismatch, errors = filecmp.cmpfiles(outs[0], other, names, shallow=False)
                for name in mismatch + errors:
                    failures.append("%s differs between %s and %s" % (name, outs[0], other))
    for failure in failures:
        print("FAILED:", failure)
    print("manual_pictures (%s): %s" % (language, "failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
