# Recipes for the effects in content/audio/sfx/. Each function makes one
# clip; the clip's name (the game looks clips up by it) is the function's name
# without the sfx_ prefix. Sourced by tools/make-sounds after lib.sh.
#
# Peaks: taps and clicks sit a little below the big moments (confetti, the
# logo), and the loops lower still, since they play under everything else.

sfx_uiClick1() {
    gen a synth 0.12 sine 1400:700 fade l 0.002 0.12 0.1
    gen b synth 0.02 whitenoise gain -6 highpass 3000 fade l 0 0.02 0.018
    mix c a:1 b:0.3
    emit sfx uiClick1 -4 c
}

sfx_uiClick2() {
    gen a synth 0.06 sine 880 fade l 0.002 0.06 0.05
    gen b synth 0.08 sine 1320 fade l 0.002 0.08 0.07
    mix c a:1 b:1:0.05
    emit sfx uiClick2 -4 c
}

sfx_nextClick() {
    gen a synth 0.2 sine 400:1200 fade q 0.005 0.2 0.12
    gen b synth 0.2 triangle 800:2400 fade q 0.005 0.2 0.15
    mix c a:1 b:0.2
    emit sfx nextClick -4 c
}

sfx_spicesComplete() {
    chime c 0.6 1046.5 1318.5:0.08 1568:0.16 2093:0.24
    emit sfx spicesComplete -3 c fade 0 0.84 0.2
}

sfx_objAppear() {
    gen a synth 0.3 sine 300:1000 fade h 0.01 0.3 0.15
    chime b 0.2 2093
    mix c a:1 b:0.4:0.16
    emit sfx objAppear -4 c
}

sfx_objDisappear() {
    gen a synth 0.3 sine 1000:300 fade h 0.005 0.3 0.2
    emit sfx objDisappear -5 a
}

sfx_objCut() {
    gen a synth 0.18 whitenoise gain -6 highpass 2500 fade q 0.03 0.18 0.12
    gen b synth 0.03 sine 2500 fade l 0 0.03 0.03
    mix c a:1 b:0.5:0.15
    emit sfx objCut -4 c
}

sfx_chesseTopping() {
    RANDOM=11
    grains c 24 0.55 0.02 4000 2000 1500
    emit sfx chesseTopping -5 c fade 0 0.57 0.1
}

sfx_otherTopping() {
    gen a synth 0.18 sine 600:180 fade l 0.003 0.18 0.15
    gen b synth 0.03 pinknoise gain -6 lowpass 1500 fade l 0 0.03 0.03
    mix c a:1 b:0.4
    emit sfx otherTopping -4 c
}

sfx_stoveBurn() {
    gen t synth 0.015 whitenoise gain -6 highpass 2000
    gen w synth 0.8 brownnoise gain -6 lowpass 900 fade q 0.12 0.8 0.55
    gen f synth 0.8 pinknoise gain -6 bandpass 1200 600 fade q 0.2 0.8 0.5
    mix c t:0.6 t:0.5:0.09 w:1:0.12 f:0.4:0.12
    emit sfx stoveBurn -3 c
}

sfx_stoveBurning() {
    gen a synth 2.5 brownnoise gain -6 lowpass 700
    gen b synth 2.5 pinknoise gain -6 bandpass 1500 1000
    mix c a:1 b:0.3
    loopify d c 2 0.5
    # 7 Hz over 2 s is a whole number of flickers, so the loop seam is smooth.
    fx e d tremolo 7 30
    emit sfx stoveBurning -8 e
}

sfx_vegitableInPan() {
    RANDOM=23
    grains a 40 1.2 0.008 5000 3000 2000
    gen b synth 1.3 whitenoise gain -6 highpass 3000 lowpass 9000
    mix c a:1 b:0.15
    emit sfx vegitableInPan -4 c fade q 0.02 1.3 0.5
}

sfx_spicesAdd() {
    gen s synth 0.12 whitenoise gain -6 highpass 5000 fade q 0.005 0.12 0.1
    mix c s:1 s:0.8:0.18 s:0.9:0.36
    emit sfx spicesAdd -5 c
}

sfx_ovenDoorOpen() {
    gen c synth 0.5 sawtooth 140:220 gain -6 lowpass 1500 tremolo 30 60 fade q 0.05 0.5 0.1
    gen k synth 0.2 sine 160:70 fade l 0.002 0.2 0.18
    gen m synth 0.3 sine 1750 fade l 0 0.3 0.28
    mix d c:0.5 k:1:0.45 m:0.15:0.45
    emit sfx ovenDoorOpen -3 d
}

sfx_ovenDoorClose() {
    gen w synth 0.2 pinknoise gain -6 lowpass 1200 fade q 0.05 0.2 0.1
    gen k synth 0.25 sine 130:55 fade l 0.002 0.25 0.22
    gen m synth 0.3 sine 1500 fade l 0 0.3 0.28
    gen n synth 0.3 sine 2250 fade l 0 0.3 0.2
    mix d w:0.6 k:1:0.15 m:0.2:0.15 n:0.1:0.15
    emit sfx ovenDoorClose -3 d
}

sfx_pizzaPlacingOven() {
    gen s synth 0.35 pinknoise gain -6 bandpass 1800 1200 fade q 0.05 0.35 0.25
    gen k synth 0.15 sine 180:80 fade l 0.002 0.15 0.13
    mix d s:0.7 k:1:0.3
    emit sfx pizzaPlacingOven -4 d
}

sfx_pizzaBaking() {
    gen n synth 3.5 brownnoise gain -6 lowpass 400
    loopify bed n 3 0.5
    # Whole numbers of cycles in 3 s (100, 200, 300 Hz; 1 Hz swell) keep the
    # loop seamless.
    gen h1 synth 3 sine 100
    gen h2 synth 3 sine 200
    gen h3 synth 3 sine 300
    mix hum h1:1 h2:0.5 h3:0.2 bed:0.6
    fx d hum tremolo 1 20
    emit sfx pizzaBaking -9 d
}

sfx_pizzaPlacingBox() {
    gen a synth 0.25 brownnoise gain -6 lowpass 600 fade l 0.002 0.25 0.22
    gen b synth 0.25 sine 150:90 fade l 0.002 0.25 0.2
    mix c a:1 b:0.8
    emit sfx pizzaPlacingBox -4 c
}

sfx_pizzaCutting() {
    RANDOM=37
    gen a synth 0.9 whitenoise gain -6 bandpass 2500 1500 tremolo 28 90 fade q 0.05 0.9 0.2
    grains b 12 0.8 0.012 3000 1500 800
    mix c a:0.6 b:1
    emit sfx pizzaCutting -4 c fade 0 0.9 0.1
}

sfx_pizzaBoxZoom() {
    gen a synth 0.6 pinknoise gain -6 bandpass 700 500 bend 0,1500,0.55 fade q 0.25 0.6 0.3
    gen b synth 0.5 sine 300:900 fade q 0.2 0.5 0.25
    mix c a:1 b:0.25:0.1
    emit sfx pizzaBoxZoom -4 c
}

sfx_confetti() {
    gen p synth 0.06 whitenoise gain -6 lowpass 4000 fade l 0 0.06 0.055
    gen q synth 0.1 sine 220:80 fade l 0.001 0.1 0.09
    chime s 0.4 2093:0.08 2637:0.18 3136:0.27 2349:0.38 2794:0.5 3520:0.6 2637:0.7 3136:0.8
    mix c p:1 q:0.8 s:0.5
    emit sfx confetti -3 c
}

sfx_screenClose() {
    gen a synth 0.5 pinknoise gain -6 bandpass 2000 1500 bend 0,-1200,0.45 fade q 0.1 0.5 0.25
    gen b synth 0.5 sine 900:300 fade q 0.1 0.5 0.25
    mix c a:1 b:0.2
    emit sfx screenClose -4 c
}

sfx_screenOpen() {
    gen a synth 0.5 pinknoise gain -6 bandpass 1000 800 bend 0,1200,0.45 fade q 0.1 0.5 0.25
    gen b synth 0.5 sine 300:900 fade q 0.1 0.5 0.25
    mix c a:1 b:0.2
    emit sfx screenOpen -4 c
}

sfx_logoAppear() {
    chime a 0.3 523.25 659.26:0.07 783.99:0.14
    chime b 1.1 523.25 659.26 783.99 1046.5
    mix c a:1 b:0.8:0.21
    emit sfx logoAppear -3 c fade 0 1.31 0.3
}

sfx_pour() {
    RANDOM=41
    grains a 70 1.1 0.015 1800 1200 800
    gen b synth 1.2 pinknoise gain -6 bandpass 1500 1000
    mix c a:1 b:0.25
    emit sfx pour -5 c fade q 0.1 1.2 0.3
}

sfx_stir() {
    gen n synth 2.5 brownnoise gain -6 bandpass 500 400
    loopify a n 2 0.5
    # 1.5 Hz over 2 s: three whole strokes of the spoon, so the seam is smooth.
    fx b a tremolo 1.5 80
    emit sfx stir -6 b
}

sfx_water() {
    RANDOM=53
    gen bed synth 1.4 pinknoise gain -6 bandpass 900 600 fade q 0.1 1.4 0.4
    local parts=(bed:0.5) i f at
    for ((i = 0; i < 14; i++)); do
        f=$((400 + RANDOM % 500))
        local r=$RANDOM   # drawn here, not in the subshell below (see grains)
        at=$(awk -v r="$r" 'BEGIN { printf "%.3f", 0.05 + r / 32767 * 1.1 }')
        gen "bub$i" synth 0.04 sine "$f:$((f * 9 / 5))" fade q 0.005 0.04 0.02
        parts+=("bub$i:0.6:$at")
    done
    mix c "${parts[@]}"
    emit sfx water -4 c
}

sfx_doughTap() {
    gen a synth 0.16 sine 220:90 fade l 0.002 0.16 0.14
    gen b synth 0.05 brownnoise gain -6 lowpass 800 fade l 0 0.05 0.045
    mix c a:1 b:0.5
    emit sfx doughTap -4 c
}

sfx_spoonRub() {
    gen a synth 0.6 pinknoise gain -6 bandpass 1200 800 tremolo 9 60 fade q 0.08 0.6 0.2
    emit sfx spoonRub -6 a
}

sfx_grater() {
    gen a synth 0.8 whitenoise gain -6 highpass 3500 tremolo 10 95 fade q 0.02 0.8 0.15
    emit sfx grater -5 a
}

sfx_knifeChop() {
    gen a synth 0.15 sine 300:120 fade l 0.001 0.15 0.14
    gen b synth 0.03 whitenoise gain -6 bandpass 2500 1500 fade l 0 0.03 0.028
    mix c a:1 b:0.6
    emit sfx knifeChop -3 c
}

sfx_bite() {
    RANDOM=67
    grains a 18 0.25 0.02 2500 2000 1000
    gen b synth 0.1 brownnoise gain -6 lowpass 500 fade l 0.002 0.1 0.09
    mix c a:1 b:0.6
    emit sfx bite -3 c fade 0 0.27 0.05
}

sfx_sparkle() {
    chime a 0.45 2637 3136:0.07 3951:0.14 4186:0.21
    emit sfx sparkle -5 a fade 0 0.66 0.15
}

# A drop that missed: a soft spring that wobbles down as the thing glides home.
sfx_boing() {
    gen a synth 0.42 sine 520:180 tremolo 14 40 fade q 0.005 0.42 0.25
    gen b synth 0.3 sine 260:120 fade q 0.005 0.3 0.2
    mix c a:1 b:0.35
    emit sfx boing -8 c
}

# The finished pizza: a bright rising fanfare over a little crowd's "yay".
sfx_cheer() {
    chime a 0.5 523.3 659.3:0.12 784:0.24 1046.5:0.36 1318.5:0.5
    gen crowd synth 1.1 pinknoise gain -6 bandpass 1400 900 tremolo 7 50 fade q 0.15 1.1 0.45
    mix c a:1 crowd:0.45:0.1
    emit sfx cheer -3 c fade 0 1.2 0.3
}
