# A private PulseAudio server for the audio tests: a null sink "wordlark_speaker" that the tests play into,
# and its monitor remapped as two virtual microphones, "wordlark_mic" (mono, 48 kHz, the default source)
# and "wordlark_stereo_mic" (stereo, 44.1 kHz). Also a few seconds of Korean speech to play.
# Exports PULSE_SERVER and WORDLARK_TEST_SPEECH.
pulse_dir="$(mktemp -d)"
service_folders+=("$pulse_dir")
cat >"$pulse_dir/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_dir/native
load-module module-null-sink sink_name=wordlark_speaker rate=48000 channels=2
load-module module-remap-source source_name=wordlark_mic master=wordlark_speaker.monitor channels=1 channel_map=mono rate=48000
load-module module-remap-source source_name=wordlark_stereo_mic master=wordlark_speaker.monitor channels=2 rate=44100
set-default-sink wordlark_speaker
set-default-source wordlark_mic
PA
# The server refuses root only in its warnings; a private home and runtime folder keep it off the real ones.
HOME="$pulse_dir" XDG_RUNTIME_DIR="$pulse_dir" PULSE_RUNTIME_PATH="$pulse_dir/runtime" \
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --system=false --disallow-module-loading=false \
    -n -F "$pulse_dir/default.pa" --log-target=file:"$pulse_dir/pulseaudio.log" &
service_pids+=($!)
export PULSE_SERVER="unix:$pulse_dir/native"
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null || { echo "PulseAudio did not start; see $pulse_dir/pulseaudio.log" >&2; exit 1; }
# A null sink with nothing playing renders in large, late blocks, so its monitor would deliver nothing for
# seconds; a silent low-latency stream keeps it ticking like a sound card.
pacat --playback --raw --latency-msec=20 </dev/zero &
service_pids+=($!)
# A fresh server takes up to a second to deliver the first recording from each microphone; that first
# recording is made here, so that the tests measure capture as it is on a running desktop.
for source in wordlark_mic wordlark_stereo_mic; do
    timeout 1.5 parecord --raw --device="$source" >/dev/null || true
done
espeak-ng -v ko -w "$pulse_dir/speech.wav" "안녕하세요. 오늘은 날씨가 좋습니다. 받아쓰기를 시험합니다."
export WORDLARK_TEST_SPEECH="$pulse_dir/speech.wav"
