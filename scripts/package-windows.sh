#!/usr/bin/env bash
# From a Windows build: the deployment folder (tarnwick.exe and the commands' console program
# tarnwick-cli.exe, the Qt DLLs they need, the platforms/ and styles/ plugins, the MinGW
# runtime DLLs, nothing else), the portable ZIP tarnwick-<version>-windows.zip and the
# installer tarnwick-<version>-windows-setup.exe, all under BUILD_DIR/dist. Usage: package-windows.sh [BUILD_DIR]
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-windows}" && pwd)
qt=$("$project/scripts/find-mingw-qt.sh")
version=$(sed -n 's/^project(Tarnwick VERSION \([0-9.]*\).*/\1/p' "$project/CMakeLists.txt")
name=tarnwick-$version-windows
dist=$build/dist
folder=$dist/$name

rm -rf "$dist"
mkdir -p "$folder/platforms" "$folder/styles"
for program in tarnwick tarnwick-cli; do
    x86_64-w64-mingw32-strip -o "$folder/$program.exe" "$build/$program.exe"
done
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$folder/"
done
# The DLLs come with their debugging sections, which no player needs: a third of the size.
find "$folder" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

(cd "$dist" && cmake -E tar cf "$name.zip" --format=zip "$name")
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DICON="$project/res/tarnwick.ico" \
    -DOUTFILE="$dist/$name-setup.exe" "$project/res/tarnwick.nsi"
ls -l "$dist/$name.zip" "$dist/$name-setup.exe"
