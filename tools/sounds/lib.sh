# Helpers shared by the sound recipes. Sourced by tools/make-sounds, which sets
# $work (a scratch folder), $out (content/audio) and $rate.
#
# Layers are 32-bit float WAVs in $work so that mixing and filtering never clip
# on the way; only the final encode brings a sound to its target peak.

# gen LAYER SOX-EFFECTS...: a layer made from nothing (synth and friends).
# -R keeps sox's noise and dither the same on every run, so a rebuild gives
# byte-identical files and git only sees real changes.
gen() {
    local layer=$1; shift
    sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$work/$layer.wav" "$@"
}

# fx LAYER SRC SOX-EFFECTS...: a layer made by processing another one.
fx() {
    local layer=$1 src=$2; shift 2
    sox -R "$work/$src.wav" -e floating-point -b 32 "$work/$layer.wav" "$@"
}

# mix LAYER SRC[:WEIGHT[:DELAY]]...: sums layers, each scaled by WEIGHT
# (default 1) and started DELAY seconds in (default 0). The weights are
# relative: they are scaled to add up to 1, because sox works in fixed point
# inside and would clip a sum above full scale even into a float file.
mix() {
    local layer=$1; shift
    local args=() part src weight delay i=0 total
    total=$(printf '%s\n' "$@" | awk -F: '{ t += ($2 == "" ? 1 : $2) } END { print t }')
    for part in "$@"; do
        IFS=: read -r src weight delay <<<"$part"
        weight=$(awk -v w="${weight:-1}" -v t="$total" 'BEGIN { printf "%.5f", w / t }')
        delay=${delay:-0}
        if [ "$delay" != 0 ]; then
            fx "_d$i" "$src" pad "$delay"
            src="_d$i"
        fi
        args+=(-v "$weight" "$work/$src.wav")
        i=$((i + 1))
    done
    if [ $# -eq 1 ]; then
        sox -R "${args[@]}" -e floating-point -b 32 "$work/$layer.wav"
    else
        sox -R -m "${args[@]}" -e floating-point -b 32 "$work/$layer.wav"
    fi
}

# seq LAYER SRC...: plays layers one after the other.
seq_layers() {
    local layer=$1; shift
    local args=() src
    for src in "$@"; do args+=("$work/$src.wav"); done
    sox -R "${args[@]}" -e floating-point -b 32 "$work/$layer.wav"
}

# grains LAYER COUNT SPAN LEN FREQ WIDTH [JITTER]: COUNT short bursts of
# band-passed noise scattered over SPAN seconds, each LEN seconds long around
# FREQ Hz (WIDTH Hz wide, centre moved by up to JITTER Hz). Pouring flour,
# sprinkling cheese and crunching all come from this. Bash's RANDOM is seeded
# by the caller so the scatter is the same on every run.
grains() {
    local layer=$1 count=$2 span=$3 len=$4 freq=$5 width=$6 jitter=${7:-0}
    local parts=() i at f g l
    gen _noise synth 4 whitenoise gain -6
    for ((i = 0; i < count; i++)); do
        # Draw in this shell: a command substitution is a subshell, and bash
        # reseeds RANDOM there, which would make every run different.
        local r1=$RANDOM r2=$RANDOM r3=$RANDOM r4=$RANDOM r5=$RANDOM
        at=$(awk -v r="$r1" -v s="$span" 'BEGIN { printf "%.4f", r / 32767 * s }')
        f=$(awk -v r="$r2" -v c="$freq" -v j="$jitter" 'BEGIN { printf "%d", c + (r / 32767 * 2 - 1) * j }')
        g=$(awk -v r="$r3" 'BEGIN { printf "%.2f", 0.4 + r / 32767 * 0.6 }')
        l=$(awk -v r="$r4" -v n="$len" 'BEGIN { printf "%.4f", n * (0.6 + r / 32767 * 0.8) }')
        fx "_g$i" _noise trim "$(awk -v r="$r5" 'BEGIN { printf "%.3f", r / 32767 * 3 }')" "$l" \
            bandpass "$f" "$width" fade q "$(awk -v n="$l" 'BEGIN { printf "%.4f", n * 0.25 }')" "$l" \
            "$(awk -v n="$l" 'BEGIN { printf "%.4f", n * 0.7 }')"
        parts+=("_g$i:$g:$at")
    done
    # A silent bed of the full span, so the layer's length does not depend on
    # where the last grain happened to land.
    gen _span trim 0 "$(awk -v s="$span" -v n="$len" 'BEGIN { print s + n * 1.4 }')"
    mix "$layer" _span:0 "${parts[@]}"
}

# emit KIND NAME PEAK SRC [SOX-EFFECTS...]: encodes a layer into
# $out/KIND/NAME.ogg (mono Vorbis at $rate), peaking at PEAK dBFS. The peak is
# kept below 0 dB with room for the small overshoot lossy coding adds.
emit() {
    local kind=$1 name=$2 peak=$3 src=$4; shift 4
    mkdir -p "$out/$kind"
    sox -R "$work/$src.wav" -r "$rate" -c 1 -C "$quality" "$out/$kind/$name.ogg" "$@" gain -n "$peak"
}

# loopify LAYER SRC LEN XFADE: cuts SRC (at least LEN + XFADE seconds) to a
# LEN-second loop whose end runs on into its start without a click: the piece
# after LEN is cross-faded over the first XFADE seconds (equal power, since
# the noise beds these loops are made of are uncorrelated).
loopify() {
    local layer=$1 src=$2 len=$3 x=$4
    local body
    body=$(awk -v l="$len" -v x="$x" 'BEGIN { printf "%.4f", l - x }')
    fx _lhead "$src" trim 0 "$x" fade q "$x"
    fx _ltail "$src" trim "$len" "$x" fade q 0 "$x" "$x"
    fx _lbody "$src" trim "$x" "$body"
    mix _lx _lhead _ltail
    seq_layers "$layer" _lx _lbody
}

# chime LAYER LEN HZ[:DELAY]...: plucked-string notes with a sine an
# octave up for shine; the chimes of the game are made of these.
chime() {
    local layer=$1 len=$2; shift 2
    local parts=() note hz at i=0
    for note in "$@"; do
        IFS=: read -r hz at <<<"$note"
        gen "_cp$i" synth "$len" pluck "$hz"
        gen "_cs$i" synth "$len" sine "$(awk -v h="$hz" 'BEGIN { print h * 2 }')" fade l 0.003 "$len" "$(awk -v l="$len" 'BEGIN { print l - 0.003 }')"
        mix "_c$i" "_cp$i:1" "_cs$i:0.25"
        parts+=("_c$i:1:${at:-0}")
        i=$((i + 1))
    done
    mix "$layer" "${parts[@]}"
}
