/*
 * Keeps the session's settings and passes an interruption on to everything registered with it. At
 * the beginning, playing sources are paused first, then the delegate and the observers are told;
 * at the end the order is reversed, so sources resume last. Sources, delegate and observers are
 * held as plain pointers, not owned, so each must be taken out before it is destroyed.
 */
#include "kite/audio/linux/CDAudioSession.h"

#include "kite/audio/CDLongAudioSource.h"
#include "kite/audio/linux/CDStreamingAudioPlayer.h"

#include <algorithm>

namespace KiteAudio {

const char* const AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
const char* const AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
const char* const AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
const char* const AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";

namespace {

// Removes every copy of the pointer, and does nothing when it is not in the list.
void erase(std::vector<CDLongAudioSource*>& sources, CDLongAudioSource* source)
{
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

} // namespace

CDAudioSession* CDAudioSession::sharedSession()
{
    // Never destroyed: the audio engine may be ended from a static destructor at exit.
    static CDAudioSession* session = new CDAudioSession();
    return session;
}

bool CDAudioSession::setCategory(const std::string& category)
{
    _category = category;
    return true;
}

bool CDAudioSession::setActive(bool active)
{
    _active = active;
    return true;
}

void CDAudioSession::addSource(CDLongAudioSource* source)
{
    _sources.push_back(source);
}

void CDAudioSession::removeSource(CDLongAudioSource* source)
{
    // Both lists have to forget the source: one removed between the beginning and the end of an
    // interruption would otherwise still be called at the end.
    erase(_sources, source);
    erase(_interruptedSources, source);
}

void CDAudioSession::addInterruptionObserver(CDAudioSessionDelegate* observer)
{
    _interruptionObservers.push_back(observer);
}

void CDAudioSession::removeInterruptionObserver(CDAudioSessionDelegate* observer)
{
    _interruptionObservers.erase(
        std::remove(_interruptionObservers.begin(), _interruptionObservers.end(), observer),
        _interruptionObservers.end());
}

void CDAudioSession::raiseBeginInterruption()
{
    _interruptedSources.clear();
    for (CDLongAudioSource* source : _sources)
        if (source->isPlaying())
        {
            // A source that was already paused gets neither call and is not remembered, so the end
            // of the interruption does not start it.
            source->audioSourcePlayer()->pause();
            source->audioPlayerBeginInterruption();
            _interruptedSources.push_back(source);
        }
    if (_delegate != nullptr)
        _delegate->beginInterruption();
    // A copy: an observer may go away while it is told.
    for (CDAudioSessionDelegate* observer :
         std::vector<CDAudioSessionDelegate*>(_interruptionObservers))
        observer->beginInterruption();
}

void CDAudioSession::raiseEndInterruption()
{
    if (_delegate != nullptr)
        _delegate->endInterruption();
    for (CDAudioSessionDelegate* observer :
         std::vector<CDAudioSessionDelegate*>(_interruptionObservers))
        observer->endInterruption();
    std::vector<CDLongAudioSource*> interrupted;
    // The member is empty before any source is called, so a second end without a new beginning
    // resumes nothing.
    interrupted.swap(_interruptedSources);
    for (CDLongAudioSource* source : interrupted)
        source->audioPlayerEndInterruption();
}

} // namespace KiteAudio
