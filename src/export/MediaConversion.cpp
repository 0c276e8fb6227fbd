/*
 * Converts a media file through an in-process GStreamer pipeline that writes to the caller's
 * descriptor via fdsink. convert() initialises GStreamer once and builds the pipeline. For WebM,
 * linkStream() attaches each decoded stream to the muxer as it appears, and play() runs the
 * pipeline until end of stream, an error or kBound. Success also needs an output file that is not
 * empty.
 */
#include "export/MediaConversion.h"

#include <gst/gst.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Longer than any of a book's media takes; a pipeline that stalls fails.
constexpr GstClockTime kBound = 300 * GST_SECOND;

bool initialised(QString* why)
{
    // gst_init_check runs once per process; its failure is kept and returned to every later call.
    static std::once_flag once;
    static QString failure;
    std::call_once(once, [] {
        GError* error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            failure = QString::fromUtf8(error ? error->message : "GStreamer");
            g_clear_error(&error);
        }
    });
    *why = failure;
    return failure.isEmpty();
}

// Each stream that the decoder finds is encoded for the WebM muxer.
void linkStream(GstElement*, GstPad* pad, gpointer data)
{
    GstElement* pipeline = GST_ELEMENT(data);
    // Caps that are not yet negotiated are queried instead, so the stream type is known when the
    // pad appears.
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QByteArray type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    gst_caps_unref(caps);
    // Video streams are encoded to VP8 and audio to Vorbis, each between queues. Any other stream
    // type is not linked.
    const char* chain = type.startsWith("video/")
                            ? "queue ! videoconvert ! vp8enc deadline=1 ! queue"
                        : type.startsWith("audio/") ? "queue ! audioconvert ! audioresample ! "
                                                      "vorbisenc ! queue"
                                                    : nullptr;
    if (!chain)
        return;
    // TRUE gives the bin ghost pads for its open ends, so it links like one element: its src to
    // the muxer, its sink to the decoder pad.
    GstElement* bin = gst_parse_bin_from_description(chain, TRUE, nullptr);
    GstElement* mux = gst_bin_get_by_name(GST_BIN(pipeline), "mux");
    if (bin && mux) {
        gst_bin_add(GST_BIN(pipeline), bin);
        gst_element_link(bin, mux);
        // The pipeline is already running, so the new bin must take the pipeline's state before
        // data reaches it.
        gst_element_sync_state_with_parent(bin);
        GstPad* sink = gst_element_get_static_pad(bin, "sink");
        gst_pad_link(pad, sink);
        gst_object_unref(sink);
    }
    if (mux)
        gst_object_unref(mux);
}

bool play(GstElement* pipeline, QString* why)
{
    bool ok = gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    GstBus* bus = gst_element_get_bus(pipeline);
    // Waits on the bus for end of stream or an error, for at most kBound; a failed state change
    // skips the wait.
    GstMessage* message = ok ? gst_bus_timed_pop_filtered(
                                   bus, kBound, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))
                             : nullptr;
    ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message && !ok) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        *why = QString::fromUtf8(error ? error->message : "");
        g_clear_error(&error);
    } else if (!message) {
        *why = QStringLiteral("GStreamer не закончил перевод.");
    }
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    // The pipeline is set to NULL whatever the outcome, releasing its resources before the caller
    // unrefs it.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    return ok;
}

} // namespace

namespace MediaConversion {

bool convert(const QString& source, Target target, int out, qint64* size, QString* why)
{
    if (!initialised(why))
        return false;
    // The source's name is set as a property, never parsed as a pipeline.
    const QByteArray sink = " ! fdsink fd=" + QByteArray::number(out);
    // Only the descriptor's number and fixed text are parsed; the number becomes fdsink's fd
    // property.
    const QByteArray description =
        target == Mp3
            ? "filesrc name=source ! decodebin ! audioconvert ! audioresample ! lamemp3enc" + sink
            : "filesrc name=source ! decodebin name=decoder webmmux name=mux" + sink;
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.constData(), &error);
    bool ok = pipeline && !error;
    if (!ok) {
        *why = QString::fromUtf8(error ? error->message : "GStreamer");
    } else {
        GstElement* file = gst_bin_get_by_name(GST_BIN(pipeline), "source");
        g_object_set(file, "location", QFile::encodeName(source).constData(), nullptr);
        gst_object_unref(file);
        if (target == WebM) {
            GstElement* decoder = gst_bin_get_by_name(GST_BIN(pipeline), "decoder");
            // Decoder pads appear only once the stream is inspected during playing, so linking
            // waits for pad-added.
            g_signal_connect(decoder, "pad-added", G_CALLBACK(linkStream), pipeline);
            gst_object_unref(decoder);
        }
        ok = play(pipeline, why);
    }
    g_clear_error(&error);
    if (pipeline)
        gst_object_unref(pipeline);
    struct stat st {};
    // The output size comes from fstat on the descriptor; an empty result counts as failure.
    if (ok && ::fstat(out, &st) != 0) {
        ok = false;
        *why = QString::fromLocal8Bit(std::strerror(errno));
    } else if (ok && st.st_size == 0) {
        ok = false;
        *why = QStringLiteral("GStreamer не записал ни одного байта.");
    }
    *size = ok ? qint64(st.st_size) : 0;
    return ok;
}

} // namespace MediaConversion
