#ifndef INKLINE_HOST_RENDER_TILEPOOL_H
#define INKLINE_HOST_RENDER_TILEPOOL_H

#include <functional>

namespace host::renderer {

// Runs work(thread, tile) for every tile from 0 to tileCount - 1 over `threads` threads (at
// least one), the calling thread being thread 0; each thread takes the next tile not yet
// taken, so tiles start in order. Between its tiles the calling thread asks `stop` whether to
// give up (the other threads then finish the tile they are on and take no more) and tells
// `progress` how much is done (0 to 1); either may be null. Gives false when stopped. An
// exception thrown by work on any thread stops the others and is thrown again here once they
// have ended.
bool runTiles(int tileCount, int threads, const std::function<void(int thread, int tile)>& work,
              const std::function<bool()>& stop, const std::function<void(double)>& progress);

}  // namespace host::renderer

#endif
