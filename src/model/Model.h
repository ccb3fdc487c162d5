#pragma once
// The model's state: the design record, what is derived from it, the results
// and the scratch of the sweep and of the transforms. One object holds it all;
// the application owns one, a test makes a fresh one (std::make_unique<Model>()).

#include <array>
#include <cstdint>
#include <string>

#include "model/Design.h"
#include "model/EditState.h"
#include "model/SweepScratch.h"

namespace trev {

// A complex 2 x 2 chain matrix is held as two of these (real and imaginary
// parts); indices 1..2 are used, (1,1) = A, (1,2) = B, (2,1) = C, (2,2) = D.
using Mat2 = std::array<std::array<double, 3>, 3>;

using FreqPairArray = std::array<SamplePair, kFreqSamples>;
using TimePairArray = std::array<SamplePair, kTimeSamples>;

// Scratch of the sweep; it keeps its last values after a sweep.
struct SweepContext {
  Mat2 ChainRe{}, ChainIm{};          // T, the running chain
  Mat2 ElemRe{}, ElemIm{};            // E, the element being appended
  Mat2 ChainCopyRe{}, ChainCopyIm{};  // copy of T taken by AryMult
  Mat2 ElemTmp{};                     // real scratch product of AryMult
  Mat2 XdcrRe{}, XdcrIm{};            // the transducer two-port X
  Mat2 Xdcr2Re{}, Xdcr2Im{};          // second H or Y matrix of the layer connection
  double Freq = 0.0;                  // Hz
  double Omega = 0.0;                 // rad/s
  int32_t FreqIndex = 0;
  double AreaFront = 0.0;             // m^2
  double AreaBack = 0.0;
  double YRearRe = 0.0, YRearIm = 0.0;
  // Network element scratch.
  ComplexPair ElNum, ElDen, ElQuot;
  double ElNumMag2 = 0.0, ElDenMag2 = 0.0;
};

// Sampling quantities derived from the frequency grid.
struct Sampling {
  double FreqStep = 0.0;        // Hz
  double TimeSampleRate = 0.0;  // samples/s
  double TimeMin = 0.0;         // s
  double TimeMax = 0.0;         // s
  std::string FreqStartStr;
  std::string FreqStopStr;
};

// The time display unit ("psec", "nsec", "usec", "msec", "sec") and seconds per unit;
// empty and 0 until a time window is first scaled.
struct TimeScale {
  std::string TimeUnit;
  double TimeFactor = 0.0;
};

struct TimeResponses {
  TimeArray ImpRe{}, ImpIm{};
  FreqArray ImpSpecDb{};
  TimeArray ExciteQuad{};
  FreqArray ExciteSpecDb{};
  TimeArray ExciteRespRe{}, ExciteRespIm{};
  FreqArray ExciteRespSpecDb{};
  bool IFTCancelled = false;
};

// Tables and scratch arrays of the transforms.
struct FftWork {
  TimeArray CosTable{}, SinTable{};
  TimeArray ConvRe{}, ConvIm{};  // copies of the impulse response in Convolve
  TimeArray ConvX{};             // local copy of the excitation in Convolve
};

// The excitation's working copy: what the excitation dialog edits and what the
// tone-burst regeneration works in. It outlives the dialog.
//
// TempWfm(0..TempExcitePoints) is the record of the source chosen (-1: an
// impulse, no record). The tone-burst point count of the points box and the
// samples of the file read last are kept apart from it, so that switching the
// source back and forth loses neither.
struct ExciteEditState {
  int16_t TempExciteType = 0;
  int16_t TempBurstShape = 1;
  float TempExciteFreq = 0.0f;
  float TempExciteCycles = 0.0f;
  float TempExciteDelay = 0.0f;
  float TempExcitePhase = 0.0f;
  int32_t TempExcitePoints = -1;
  std::string TempExciteFile;
  std::string TempExciteComment;
  TimeArray TempWfm{};
  int16_t LastSource = 0;  // the source the dialog showed last
  int32_t TempBurstPoints = 0;   // last index of a tone-burst record (64..65535)
  int32_t TempFilePoints = -1;   // last index of the file's record; -1: no file read
  TimeArray TempFileWfm{};       // the file's samples as read, zero beyond TempFilePoints
};

// The file the design came from and its state.
struct DesignFileState {
  std::string FileName;     // current file; empty at start-up
  std::string VersionLine;  // first line of the last file read
  float FileVersion = 0.0f;
  bool DesignChanged = false;
  // The title as the file last read or written holds it: an edited title is
  // an unsaved change, though it is no recalculation.
  std::string SavedTitle;
};

struct Model {
  Design design;
  ModelResults results;
  PiezoDerived piezo;
  LayerLineSet FaceLines;  // FaceZ, FaceAttNp, FaceTransit, FaceLossFreqHz, FaceLossExp
  LayerLineSet BackLines;  // BackZ, BackAttNp, ...
  SweepContext sweep;
  SweepBlockScratch sweepBlock;  // per-block scratch of MainCalc
  Sampling sampling;
  TimeResponses time;
  FftWork fft;
  ExciteEditState exciteEdit;
  EditState edit;  // the other editors' working copies
  DesignFileState file;
};

}  // namespace trev
