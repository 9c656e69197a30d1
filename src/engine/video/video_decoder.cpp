/*
 * Decodes a film held in memory with FFmpeg. Open lets the demuxer read the bytes through Source,
 * picks a picture track and, if there is one, a sound track, and pulls their packets out of the
 * container. ReadSound turns the sound packets into one clip straight away, while the picture
 * packets queue in State until Next calls Receive, which feeds the decoder just enough to yield
 * one RGBA bitmap. The bytes are viewed, not copied, so the caller has to keep them in place.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <deque>

#include "support/log.h"

namespace farland {
namespace {

// These FFmpeg functions take the address of a pointer and null it. Here that is the parameter, a
// copy, which is enough because unique_ptr gives up its own.
template <class T, auto Free>
struct Freer {
  void operator()(T* pointer) const { Free(&pointer); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, Freer<AVFormatContext, avformat_close_input>>;
using CodecPtr = std::unique_ptr<AVCodecContext, Freer<AVCodecContext, avcodec_free_context>>;
using PacketPtr = std::unique_ptr<AVPacket, Freer<AVPacket, av_packet_free>>;
using FramePtr = std::unique_ptr<AVFrame, Freer<AVFrame, av_frame_free>>;
using ResamplerPtr = std::unique_ptr<SwrContext, Freer<SwrContext, swr_free>>;
struct ScalerFree {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using ScalerPtr = std::unique_ptr<SwsContext, ScalerFree>;
struct IoFree {
  void operator()(AVIOContext* io) const {
    // avio_context_free leaves the buffer alone. It is freed through the context because FFmpeg
    // may have replaced the one passed in.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
using IoPtr = std::unique_ptr<AVIOContext, IoFree>;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The film's bytes, read as a file.
struct Source {
  std::string_view bytes;
  int64_t at = 0;

  static int Read(void* opaque, uint8_t* buffer, int size) {
    Source& source = *static_cast<Source*>(opaque);
    const auto left = static_cast<int64_t>(source.bytes.size()) - source.at;
    // The end has to be reported as AVERROR_EOF, not as a read of 0 bytes. With 10 bytes left and
    // a size of 16384, this call gives 10 and the next one the end.
    if (left <= 0) return AVERROR_EOF;
    const int taken = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(buffer, source.bytes.data() + source.at, static_cast<size_t>(taken));
    source.at += taken;
    return taken;
  }
  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    Source& source = *static_cast<Source*>(opaque);
    const auto size = static_cast<int64_t>(source.bytes.size());
    // AVSEEK_FORCE is a flag that may be mixed into the mode, and AVSEEK_SIZE asks for the size
    // without moving. In a film of 100 bytes, SEEK_END with -20 lands at 80, and SEEK_SET with 150
    // is clamped to 100, where Read reports the end.
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return size;
      case SEEK_SET: source.at = offset; break;
      case SEEK_CUR: source.at += offset; break;
      case SEEK_END: source.at = size + offset; break;
      default: return -1;
    }
    source.at = std::clamp<int64_t>(source.at, 0, size);
    return source.at;
  }
};

CodecPtr OpenCodec(const AVStream& stream) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) return nullptr;
  CodecPtr context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0) return nullptr;
  context->thread_count = 1;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
  return context;
}

}  // namespace

// Members are destroyed from last to first, so the container closes before the io it reads
// through, and the io before its source. The io holds the address of `source`, so a State must
// stay where it is once opened.
struct VideoDecoder::State {
  std::string name;
  Source source;
  IoPtr io;
  FormatPtr format;
  int videoStream = -1;
  CodecPtr video;
  AVRational timeBase{1, 1};
  ScalerPtr scaler;
  std::deque<PacketPtr> pictures;  // the picture track's packets, not yet decoded
  bool flushed = false;
  FramePtr frame{av_frame_alloc()};
  std::shared_ptr<AudioClip> sound;

  bool OpenContainer(std::string_view bytes);
  void ReadSound(const AVStream& stream, std::deque<PacketPtr> packets);
  std::optional<Frame> Receive();
};

bool VideoDecoder::State::OpenContainer(std::string_view bytes) {
  source.bytes = bytes;
  constexpr int kBufferSize = 1 << 14;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
  if (!buffer) return false;
  io.reset(avio_alloc_context(buffer, kBufferSize, 0, &source, &Source::Read, nullptr, &Source::Seek));
  // The context takes over the buffer only if it could be made, so a failure frees it by hand.
  if (!io) {
    av_free(buffer);
    return false;
  }
  AVFormatContext* opened = avformat_alloc_context();
  if (!opened) return false;
  opened->pb = io.get();
  // Makes avformat_close_input leave `pb` alone; IoPtr frees it.
  opened->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (const int code = avformat_open_input(&opened, nullptr, nullptr, nullptr); code < 0) {
    LogWarning("the film {} cannot be read: {}", name, ErrorText(code));
    return false;  // avformat_open_input frees the context on failure
  }
  format.reset(opened);
  return avformat_find_stream_info(format.get(), nullptr) >= 0;
}

// Gives interleaved 16-bit samples at the track's own rate; six channels are mixed down to two,
// and mono stays mono. A failure to set up leaves `sound` null, and the film counts as silent.
void VideoDecoder::State::ReadSound(const AVStream& stream, std::deque<PacketPtr> packets) {
  const CodecPtr codec = OpenCodec(stream);
  if (!codec) return;
  const int channels = std::min(codec->ch_layout.nb_channels, 2);
  AVChannelLayout layout;
  av_channel_layout_default(&layout, channels);
  SwrContext* made = nullptr;
  if (swr_alloc_set_opts2(&made, &layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &codec->ch_layout, codec->sample_fmt,
                          codec->sample_rate, 0, nullptr) < 0) {
    return;
  }
  const ResamplerPtr resampler(made);
  if (swr_init(resampler.get()) < 0) return;

  std::vector<int16_t> samples;
  const FramePtr decoded(av_frame_alloc());
  const auto drain = [&] {
    while (avcodec_receive_frame(codec.get(), decoded.get()) >= 0) {
      // `room` is an upper bound, so the vector grows by it and is then cut to what came: in
      // stereo, a room of 1100 adds 2200 values, and 1024 converted samples leave 2048 of them. A
      // failed conversion leaves none.
      const int room = swr_get_out_samples(resampler.get(), decoded->nb_samples);
      const size_t at = samples.size();
      samples.resize(at + static_cast<size_t>(room) * channels);
      auto* out = reinterpret_cast<uint8_t*>(samples.data() + at);
      const int got = swr_convert(resampler.get(), &out, room, const_cast<const uint8_t**>(decoded->extended_data),
                                  decoded->nb_samples);
      samples.resize(at + static_cast<size_t>(std::max(got, 0)) * channels);
    }
  };
  for (const PacketPtr& packet : packets) {
    if (avcodec_send_packet(codec.get(), packet.get()) >= 0) drain();
  }
  // The null packet makes the decoder hand out the frames it still holds back.
  avcodec_send_packet(codec.get(), nullptr);
  drain();
  if (!samples.empty()) sound = std::make_shared<AudioClip>(name, channels, codec->sample_rate, std::move(samples));
}

std::optional<VideoDecoder::Frame> VideoDecoder::State::Receive() {
  while (true) {
    // A packet may yield no picture or several, so the decoder is asked first and fed only when it
    // answers EAGAIN. After the last packet, one null packet flushes it; once it is empty its
    // answer is the end, and so is any other error.
    const int code = avcodec_receive_frame(video.get(), frame.get());
    if (code >= 0) break;
    if (code != AVERROR(EAGAIN)) return std::nullopt;
    if (!pictures.empty()) {
      avcodec_send_packet(video.get(), pictures.front().get());
      pictures.pop_front();
    } else if (!flushed) {
      avcodec_send_packet(video.get(), nullptr);
      flushed = true;
    } else {
      return std::nullopt;
    }
  }
  const int width = video->width, height = video->height;
  // sws_getCachedContext returns the scaler it is given if that still fits the frame and otherwise
  // frees it, so ownership is released first to avoid a second free.
  scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                    static_cast<AVPixelFormat>(frame->format), width, height, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler) return std::nullopt;
  Frame out{.time = 0, .picture = Bitmap(width, height)};
  uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(out.picture.pixels.data())};
  const int strides[4] = {width * static_cast<int>(sizeof(Pixel))};
  sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
  const int64_t stamp = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
  const int64_t start = format->streams[videoStream]->start_time;
  if (stamp != AV_NOPTS_VALUE) {
    // With a time base of 1/1000, a stamp of 3000 in a track that starts at 1000 gives 2 seconds.
    // A stamp before the start gives 0.
    out.time = std::max(0.0, static_cast<double>(stamp - (start == AV_NOPTS_VALUE ? 0 : start)) * av_q2d(timeBase));
  }
  av_frame_unref(frame.get());
  return out;
}

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::string_view bytes, const std::string& name) {
  av_log_set_level(AV_LOG_ERROR);  // damage is logged here, by the film's name
  auto state = std::make_unique<State>();
  state->name = name;
  if (!state->OpenContainer(bytes)) return nullptr;
  AVFormatContext& format = *state->format;
  state->videoStream = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int soundStream = av_find_best_stream(&format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (state->videoStream < 0 || !(state->video = OpenCodec(*format.streams[state->videoStream])) ||
      state->video->width <= 0 || state->video->height <= 0) {
    LogWarning("the film {} has no picture that can be shown", name);
    return nullptr;
  }
  state->timeBase = format.streams[state->videoStream]->time_base;

  // A short film is read whole: the sound is decoded at once, the pictures as they are due.
  std::deque<PacketPtr> sounds;
  // A read error stops the loop just as the end does, so a damaged film keeps the packets read up
  // to there. Packets of other tracks are dropped.
  while (true) {
    PacketPtr packet(av_packet_alloc());
    if (!packet || av_read_frame(&format, packet.get()) < 0) break;
    if (packet->stream_index == state->videoStream) {
      state->pictures.push_back(std::move(packet));
    } else if (packet->stream_index == soundStream) {
      sounds.push_back(std::move(packet));
    }
  }
  if (soundStream >= 0) state->ReadSound(*format.streams[soundStream], std::move(sounds));
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : _State(std::move(state)) {}
// Defined here because State is incomplete in the header, where its unique_ptr could not destroy
// it.
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const { return _State->video->width; }
int VideoDecoder::Height() const { return _State->video->height; }
const std::shared_ptr<AudioClip>& VideoDecoder::Sound() const { return _State->sound; }
std::optional<VideoDecoder::Frame> VideoDecoder::Next() { return _State->Receive(); }

}  // namespace farland
