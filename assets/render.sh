#!/usr/bin/env bash
# Regenerates Bloomscout's pictures and icon from their SVG sources.
# The renders are committed, so building the program never needs these tools.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert/identify:
#   apt-get install -y librsvg2-bin imagemagick
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"

for tool in rsvg-convert convert identify; do
    command -v "$tool" >/dev/null || { echo "render.sh: $tool not found" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# picture NAME WIDTH HEIGHT: NAME.svg -> NAME.gif, flattened onto white,
# quantised to a 256-colour palette with Floyd-Steinberg dithering.
picture() {
    local name=$1 w=$2 h=$3
    rsvg-convert -w "$w" -h "$h" "$name.svg" -o "$tmp/$name.png"
    convert "$tmp/$name.png" -background white -alpha remove -alpha off \
        -dither FloydSteinberg -colors 256 "$name.gif"
}

# icon SIZE: bloomscout.svg -> bloomscout-SIZE.png, at most 16 colours, alpha kept.
icon() {
    local s=$1
    rsvg-convert -w "$s" -h "$s" bloomscout.svg -o "$tmp/icon-$s.png"
    # Plain PNG output keeps graded alpha in the palette (PNG8: would make it all-or-nothing).
    convert "$tmp/icon-$s.png" -dither None -colors 16 "bloomscout-$s.png"
}

picture azalea 148 140
picture vinca 150 119
icon 32
icon 16
convert bloomscout-16.png bloomscout-32.png bloomscout.ico

# check what came out
check() {
    local file=$1 want=$2 got
    got=$(identify -format '%wx%h\n' "$file" | head -n 1)
    if [[ $got != "$want" ]]; then
        echo "render.sh: $file is $got, expected $want" >&2
        exit 1
    fi
}
check azalea.gif 148x140
check vinca.gif 150x119
check bloomscout-32.png 32x32
check bloomscout-16.png 16x16
for s in 16 32; do
    colours=$(identify -format '%k' "bloomscout-$s.png")
    if (( colours > 16 )); then
        echo "render.sh: bloomscout-$s.png has $colours colours" >&2
        exit 1
    fi
done
identify azalea.gif vinca.gif bloomscout-32.png bloomscout-16.png bloomscout.ico
