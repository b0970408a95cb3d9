# The menu and gameplay music: a bouncy 12-bar tune in C major at 120 beats a
# minute (24 s), plucked melody over a soft bass and a light shaker. Every
# track is a whole number of bars and ends on a beat, so the loop point falls
# on the downbeat and the tune just starts over.

beat=0.5          # one quarter note at 120 bpm
eighth=0.25

# semitones NOTE: distance of a note ("C5", "F#4") from A4, as sox's %N wants.
semitones() {
    local n=$1 letter acc oct idx
    letter=${n:0:1}
    acc=""
    oct=${n: -1}
    [ "${#n}" -eq 3 ] && acc=${n:1:1}
    case $letter in
        C) idx=0 ;; D) idx=2 ;; E) idx=4 ;; F) idx=5 ;; G) idx=7 ;; A) idx=9 ;; B) idx=11 ;;
    esac
    [ "$acc" = "#" ] && idx=$((idx + 1))
    echo $((12 * (oct - 4) + idx - 9))
}

# track LAYER VOICE TOKENS...: a line of notes, each token NOTE:EIGHTHS or
# r:EIGHTHS for a rest; VOICE is a function that makes one note's layer.
track() {
    local layer=$1 voice=$2; shift 2
    local parts=() tok note len secs key
    for tok in "$@"; do
        IFS=: read -r note len <<<"$tok"
        secs=$(awk -v n="$len" -v e="$eighth" 'BEGIN { printf "%.4f", n * e }')
        key="_n_${voice}_${note/\#/s}_$len"
        if [ ! -f "$work/$key.wav" ]; then
            if [ "$note" = r ]; then
                gen "$key" trim 0 "$secs"
            else
                "$voice" "$key" "$secs" "$(semitones "$note")"
            fi
        fi
        parts+=("$key")
    done
    seq_layers "$layer" "${parts[@]}"
}

# A plucked note with a quiet sine an octave up: bright like a toy xylophone.
lead_voice() {
    local layer=$1 secs=$2 st=$3
    gen _lp synth "$secs" pluck "%$st" fade q 0.003 "$secs" 0.05
    gen _ls synth "$secs" sine "%$((st + 12))" fade l 0.003 "$secs" "$(awk -v l="$secs" 'BEGIN { print l - 0.003 }')"
    mix "$layer" _lp:1 _ls:0.2
}

# A round, short bass note; a triangle wave so small speakers still hear it.
bass_voice() {
    local layer=$1 secs=$2 st=$3
    gen "$layer" synth "$secs" triangle "%$st" gain -3 lowpass 900 fade h 0.01 "$secs" 0.15
}

make_music() {
    # A: C F G C; B: Am F G G; A': C F G C
    track melody lead_voice \
        E5:2 G5:2 E5:1 D5:1 C5:2   F5:2 A5:2 G5:1 F5:1 E5:2 \
        D5:1 E5:1 F5:1 G5:1 D5:2 B4:2   C5:2 E5:2 C5:2 r:2 \
        A4:1 C5:1 E5:2 A5:2 E5:2   F5:1 E5:1 D5:1 C5:1 A4:2 C5:2 \
        B4:1 D5:1 G5:2 F5:1 E5:1 D5:2   D5:2 G4:2 B4:2 D5:2 \
        E5:2 G5:2 E5:1 D5:1 C5:2   F5:2 A5:2 C6:2 A5:2 \
        G5:1 F5:1 E5:1 D5:1 B4:2 D5:2   C5:2 G4:2 C5:2 r:2
    track bass bass_voice \
        C3:2 G3:2 E3:2 G3:2   F3:2 C4:2 A3:2 C4:2 \
        G3:2 D4:2 B3:2 D4:2   C3:2 G3:2 E3:2 G3:2 \
        A3:2 E4:2 C4:2 E4:2   F3:2 C4:2 A3:2 C4:2 \
        G3:2 D4:2 B3:2 D4:2   G3:2 D4:2 B3:2 G3:2 \
        C3:2 G3:2 E3:2 G3:2   F3:2 C4:2 A3:2 C4:2 \
        G3:2 D4:2 B3:2 D4:2   C3:2 G3:2 C3:4
    # One bar of shaker on the off-beats, repeated for all twelve bars.
    gen _tick synth "$eighth" whitenoise highpass 6000 fade l 0.002 "$eighth" 0.2
    gen _rest trim 0 "$eighth"
    seq_layers _bar _rest _tick _rest _tick _rest _tick _rest _tick
    fx shaker _bar repeat 11
    # The pluck is rich in high partials; rounding them off keeps the tune
    # from getting shrill over many loops.
    fx melody_soft melody lowpass 5000
    mix tune melody_soft:1 bass:0.7 shaker:0.08
    emit music bgMusic -4 tune
}
