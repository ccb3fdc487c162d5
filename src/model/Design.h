#pragma once
// The design record and the model's results.
//
// Arrays keep the classic fixed bounds and index bases: per-frequency arrays
// hold samples 0..16000, time arrays 0..65535, plate arrays 0..25 (index 0 is
// the half of the piezoelectric stack on that side, 1..10 the plates), layer
// arrays 1..2 (element 0 unused), network rows 1..20 (row 0 unused).
// A Single is a float and stays one: it is stored, compared and written in
// single precision. Records compare member by member, exactly.
//
// The record is large (a few MB); make it with std::make_unique.

#include <array>
#include <cstdint>
#include <string>

namespace trev {

constexpr int32_t kMaxFreqIndex = 16000;  // last frequency sample index
constexpr int32_t kFreqSamples = kMaxFreqIndex + 1;
constexpr int32_t kTimeSamples = 65536;   // indices 0..65535
constexpr int16_t kMaxPlates = 10;
constexpr int kPlateSlots = 26;           // 0 To 25; only 0..10 are used
constexpr int16_t kMaxPZLayers = 2;
constexpr int kMaxNetRows = 20;
constexpr int kNetColumns = 6;
constexpr int kDispSlots = 22;            // 0 front half, 1..10 face, 11 back half, 12..21 back

using FreqArray = std::array<double, kFreqSamples>;
using TimeArray = std::array<double, kTimeSamples>;
using PlateArray = std::array<double, kPlateSlots>;

struct ComplexPair {
  double re = 0.0;
  double im = 0.0;
};

struct SamplePair {
  double re = 0.0;
  double im = 0.0;
};

// Frequency grid: samples 0..NFreq from FStart to FStop (Hz).
struct FreqGrid {
  double FStart = 0.0;
  double FStop = 0.0;
  int32_t NFreq = 0;
  double DesignFreq = 0.0;        // Fd, Hz
  std::string DesignFreqText;
  float FreqFactor = 0.0f;        // Hz per display unit
  std::string FreqUnit;           // "kHz", "MHz" or "GHz"

  bool operator==(const FreqGrid&) const = default;
};

// Piezoelectric material record, in the column order of the materials database.
struct PZMatlRec {
  std::string Name;
  double LongVel = 0.0;    // m/s
  double ShearVel = 0.0;   // m/s
  double Density = 0.0;    // kg/m^3
  double DielConst = 0.0;  // clamped relative dielectric constant
  double Coupling = 0.0;   // kt
  double TanDe = 0.0;      // electrical loss tangent
  double TanDm = 0.0;      // mechanical loss tangent
  std::string Vendor;
  std::string DataSource;

  bool operator==(const PZMatlRec&) const = default;
};

// Layer 1 is the rear (or only) layer, layer 2 the front layer.
struct PiezoLayerSet {
  int16_t NumPZLayers = 1;
  int16_t PZConnect = 0;  // 0 none, 1 series, 2 parallel
  std::string PZConnectText;
  std::array<PZMatlRec, kMaxPZLayers + 1> PZMatl{};     // 1..2
  std::array<double, kMaxPZLayers + 1> PZThick{};       // 1..2, m
  std::array<int16_t, kMaxPZLayers + 1> PZPolarity{};   // 1..2, +1 or -1

  bool operator==(const PiezoLayerSet&) const = default;
};

struct ElementGeometry {
  double PZArea = 0.0;  // active area, m^2
  std::string ElementSizeText;
  int16_t PZShape = 1;  // 1 circular disk, 2 annular ring, 3 rectangle
  double PZDim1 = 0.0;  // mm
  double PZDim2 = 0.0;  // mm

  bool operator==(const ElementGeometry&) const = default;
};

// Acoustic material record of a face or back plate.
struct AcMatlRec {
  std::string Name;
  double LongVel = 0.0;
  double ShearVel = 0.0;
  double Density = 0.0;
  float Loss = 0.0f;      // dB/cm at LossFreq
  float LossFreq = 0.0f;  // MHz
  float LossExp = 0.0f;   // frequency exponent
  std::string Vendor;
  std::string Formula;
  std::string Comments;
  std::string DataSource;

  bool operator==(const AcMatlRec&) const = default;
};

// One side of the stack (face or back): NumFace/FaceMatl/FaceThick/FaceArea,
// resp. NumBack/BackMatl/BackThick/BackArea.
struct PlateSet {
  int16_t Num = 0;                                    // 0..10
  std::array<AcMatlRec, kMaxPlates + 1> Matl{};       // 1..10
  PlateArray Thick{};                                 // 0..10, m
  PlateArray Area{};                                  // 0..10, relative to PZArea

  bool operator==(const PlateSet&) const = default;
};

// A per-frequency array holding v at every sample.
inline FreqArray FilledFreqArray(double v) {
  FreqArray a;
  a.fill(v);
  return a;
}

// The factors of a complex side multiply its typed impedance. Only a file
// sets them: the side's load file read in the loads dialog, or the project
// file that stored them. Every sample no file has set holds 1 + 0j, the
// typed impedance alone, never 0.
struct AcousticLoads {
  double ZFront = 0.0;  // Rayl
  double ZBack = 0.0;   // Rayl
  bool FrontComplexOn = false;
  bool BackComplexOn = false;
  std::string FrontLoadFile;
  std::string FrontLoadComment;
  std::string BackLoadFile;
  std::string BackLoadComment;
  FreqArray ZFrontFileRe = FilledFreqArray(1.0), ZFrontFileIm{};  // relative to ZFront
  FreqArray ZBackFileRe = FilledFreqArray(1.0), ZBackFileIm{};    // relative to ZBack
  // How many samples, from sample 0, have factors a file gave.
  int32_t FrontFileSamples = 0;
  int32_t BackFileSamples = 0;
  FreqArray ZLoadFrontRe{}, ZLoadFrontIm{};  // effective loads, Rayl
  FreqArray ZLoadBackRe{}, ZLoadBackIm{};

  bool operator==(const AcousticLoads&) const = default;
};

struct DispersionTable {
  std::array<FreqArray, kDispSlots> DispFactor{};  // velocity factor, 1.0 = none
  std::array<std::string, kDispSlots> DispFileName{};
  std::array<std::string, kDispSlots> DispFileComment{};
  bool PZDispersion = false;
  bool FaceDispersion = false;
  bool BackDispersion = false;

  bool operator==(const DispersionTable&) const = default;
};

struct Terminations {
  double TxTerm = 0.0;  // transmitter output resistance, ohm
  double RxTerm = 0.0;  // receiver input resistance, ohm

  bool operator==(const Terminations&) const = default;
};

enum class ElNetType : int {
  Blank = 0,
  SeriesResistor = 1,
  ShuntResistor = 2,
  SeriesInductor = 3,
  ShuntInductor = 4,
  SeriesCapacitor = 5,
  ShuntCapacitor = 6,
  CoaxialCable = 7,
  IdealTransformer = 8,
  NonIdealTransformer = 9,
  SeriesCircuitA = 10,
  SeriesCircuitB = 11,
  SeriesCircuitC = 12,
  SeriesCircuitE = 13,
  ShuntCircuitB = 14,
  ShuntCircuitC = 15,
  ShuntCircuitD = 16,
  MultiplePiezoLayers = 17,
};

// Column 0 the type code, 1..4 the values, 5 unused by the editors.
using ElNetRow = std::array<double, kNetColumns>;

struct ElNetTable {
  std::array<ElNetRow, kMaxNetRows + 1> ElNet{};  // rows 1..20; the nearest the transducer first

  bool operator==(const ElNetTable&) const = default;
};

// Load-medium attenuation L*A*(f/Fo)^n dB per pass.
struct AttenSettings {
  bool AttenEnable = false;
  float AttenLength = 0.0f;  // cm
  float AttenRate = 0.0f;    // dB/cm
  float AttenFreq = 0.0f;    // Hz
  float AttenExp = 0.0f;

  bool operator==(const AttenSettings&) const = default;
};

struct Excitation {
  int16_t ExciteType = 0;  // 0 impulse, 1 tone burst, 2 data file
  int16_t BurstShape = 1;  // 1 sine, 2 square
  float ExciteFreq = 0.0f;    // Hz
  float ExciteCycles = 0.0f;
  float ExciteDelay = 0.0f;   // s
  float ExcitePhase = 0.0f;   // degrees
  int32_t ExcitePoints = 0;   // last index of the tone-burst record
  std::string ExciteFile;
  std::string ExciteComment;
  TimeArray ExciteWfm{};      // samples 0..NExcite, zero beyond
  int32_t NExcite = -1;       // -1: no waveform

  bool operator==(const Excitation&) const = default;
};

// Every design input, as held in memory and in the project file.
struct Design {
  std::string Title;
  FreqGrid Freq;
  int32_t NTime = 0;  // time samples, a power of two 256..65536
  PiezoLayerSet Piezo;
  ElementGeometry Geometry;
  PlateSet Face;
  PlateSet Back;
  AcousticLoads Loads;
  DispersionTable Disp;
  Terminations Term;
  ElNetTable Net;
  AttenSettings Atten;
  Excitation Excite;

  bool operator==(const Design&) const = default;
};

struct ModelResults {
  FreqArray ZinElecRe{}, ZinElecIm{};  // ohm
  FreqArray ZinAcRe{}, ZinAcIm{};      // Rayl
  FreqArray EffTx{}, EffRx{};
  FreqArray TxTFRe{}, TxTFIm{};        // Pa/V
  FreqArray RxTFRe{}, RxTFIm{};        // V/MPa
  FreqArray TwoWayRe{}, TwoWayIm{};    // V/V
  std::string CalcDateTime;
};

// Derived constants of each piezoelectric layer (1..2).
struct PiezoDerived {
  std::array<double, kMaxPZLayers + 1> PzFr{};      // Hz
  std::array<double, kMaxPZLayers + 1> PzC0{};      // F
  std::array<double, kMaxPZLayers + 1> PzLossK{};   // 1/F
  std::array<double, kMaxPZLayers + 1> PzHRatio{};  // V/N
};

// Line constants of one side (FaceZ/FaceAttNp/... or BackZ/BackAttNp/...).
struct LayerLineSet {
  PlateArray Z{};           // N*s/m
  PlateArray AttNp{};       // Np at LossFreqHz
  PlateArray Transit{};     // s
  PlateArray LossFreqHz{};  // Hz
  std::array<float, kPlateSlots> LossExp{};
};

}  // namespace trev
