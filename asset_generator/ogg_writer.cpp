/*
 * Encodes two channels of samples to Vorbis and packs the packets into Ogg pages gathered in
 * memory, which are saved in one go once the stream has ended. Samples pass from the analysis
 * buffer through blocks and the bitrate manager to packets, and from there to pages. The three
 * header packets have to go in before the audio.
 */
#include "asset_generator/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "asset_generator/file_bytes.h"

namespace {
constexpr int kSerialNumber = 0x56524C31;
constexpr long kBlock = 1024;

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  // A page only points into the stream's own buffers, so its bytes are copied before the next call
  // on the stream.
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, int sampleRate, float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 2, sampleRate, quality) != 0) {
    std::fprintf(stderr, "asset_generator: the Vorbis encoder refused its settings\n");
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", "Vindrel");
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kSerialNumber);

  std::vector<uint8_t> out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  // The headers stand on pages of their own, so audio starts on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  size_t done = 0;
  bool ended = false;
  while (!ended) {
    // The count comes from left alone, so right must be at least as long. With 2500 samples the
    // rounds take 1024, 1024 and 452, then 0.
    long count = static_cast<long>(std::min<size_t>(kBlock, left.size() - done));
    if (count == 0) {
      // Zero samples marks the end of the input: the encoder then gives out what it still holds
      // and flags the last packet, whose page ends the loop.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, count);
      std::copy_n(left.begin() + done, count, buffer[0]);
      std::copy_n(right.begin() + done, count, buffer[1]);
      vorbis_analysis_wrote(&dsp, count);
      done += count;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
  }

  // Cleared in the reverse order of setup, since dsp relies on info until it is cleared itself.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return SaveFile(path, out);
}
