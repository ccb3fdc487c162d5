// Writes the sample designs shipped in the program folder's DATA folder.
//
// Each design is built here from textbook material values, computed by the
// model and written by the project-file writer, so the stored results are
// exactly what the program computes for it.
//
//   make_samples <program folder>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <algorithm>
#include <memory>
#include <string>

#include "app/ProjectFile.h"
#include "base/NumText.h"
#include "base/MsgBox.h"
#include "model/Calcs.h"
#include "model/Excite.h"
#include "model/Fft.h"

using namespace trev;

namespace {

constexpr double kPi = 3.14159265358979;

// Answers Yes to the overwrite question and fails on any other box.
class ToolHost : public MessageHost {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    if (title == "Trevalon Save File" && (style & 7) == vbYesNo) return vbYes;
    std::fprintf(stderr, "make_samples: [%s] %s\n", title.c_str(), prompt.c_str());
    failed = true;
    return vbOK;
  }
  bool failed = false;
};

PZMatlRec Pzt5H() {
  // Soft lead zirconate titanate (Navy type VI), thickness-mode values.
  return {"PZT-5H type (soft PZT)", 4560, 1750, 7500, 1470, 0.505, 0.02, 0.015,
          "generic", "textbook values"};
}

PZMatlRec Pzt5A() {
  // Lead zirconate titanate (Navy type II), thickness-mode values.
  return {"PZT-5A type", 4350, 1700, 7750, 830, 0.486, 0.02, 0.013, "generic",
          "textbook values"};
}

AcMatlRec AluminaEpoxy() {
  return {"Alumina-filled epoxy", 2950, 1400, 2400, 6.0f, 5.0f, 1.0f, "generic",
          "epoxy + Al2O3 powder", "about 7.1 MRayl", "textbook values"};
}

AcMatlRec TungstenAluminaEpoxy() {
  return {"Tungsten/alumina-filled epoxy", 2700, 1300, 3300, 8.0f, 5.0f, 1.0f, "generic",
          "epoxy + W + Al2O3 powder", "about 8.9 MRayl", "textbook values"};
}

AcMatlRec LowDensityEpoxy() {
  return {"Low-density epoxy", 2450, 1150, 950, 10.0f, 5.0f, 1.1f, "generic",
          "epoxy + glass microspheres", "about 2.3 MRayl", "textbook values"};
}

AcMatlRec TungstenEpoxyBacking() {
  return {"Tungsten-loaded epoxy backing", 1800, 900, 2800, 30.0f, 5.0f, 1.0f, "generic",
          "epoxy + W powder", "about 5 MRayl, highly attenuating", "textbook values"};
}

constexpr double kWater = 1.48e6;  // Rayl

// The grid of the 3.5 MHz single-element samples: 0 to 7 MHz in 700 steps of
// 10 kHz, 2048 time samples at 20.48 MHz. A half-wave element's response has
// a null at twice its design frequency and its third-harmonic band above
// that; the sweep ends at the null, so the measured centre frequencies and
// bandwidths are those of the fundamental band.
constexpr double kSingleStop = 7e6;
constexpr int32_t kSingleSteps = 700;
constexpr int32_t kSingleTimeSamples = 2048;

// The common part of every sample: grid, element, terminations, loads,
// dispersion off, attenuation of water set up but off, an impulse excitation.
void BaseDesign(Model& m, const std::string& title, double fd, double fstop, int32_t nfreq,
                int32_t ntime, double diameterMm) {
  Design& d = m.design;
  d.Title = title;
  d.Freq.FStart = 1e-05;
  d.Freq.FStop = fstop;
  d.Freq.NFreq = nfreq;
  d.Freq.DesignFreq = fd;
  d.Freq.FreqFactor = 1e6f;
  d.Freq.FreqUnit = "MHz";
  d.Freq.DesignFreqText = Format(fd / 1e6, "##0.##0") + " MHz";
  d.NTime = ntime;

  d.Geometry.PZShape = 1;
  d.Geometry.PZDim1 = diameterMm;
  d.Geometry.PZDim2 = 0;
  d.Geometry.PZArea = kPi * std::pow(diameterMm / 2000.0, 2);
  d.Geometry.ElementSizeText = DefaultText(diameterMm) + " mm disk";

  d.Term.TxTerm = 50;
  d.Term.RxTerm = 50;
  d.Loads.ZFront = kWater;
  d.Loads.ZBack = 5e6;
  d.Loads.FrontComplexOn = false;
  d.Loads.BackComplexOn = false;

  for (int k = 0; k < kDispSlots; ++k) {
    d.Disp.DispFactor[k].fill(1.0);
    d.Disp.DispFileName[k] = "blank";
    d.Disp.DispFileComment[k] = "blank";
  }

  d.Atten.AttenEnable = false;
  d.Atten.AttenLength = 10.0f;
  d.Atten.AttenRate = 0.0022f;  // water, dB/cm at 1 MHz
  d.Atten.AttenFreq = 1e6f;
  d.Atten.AttenExp = 2.0f;

  d.Excite.ExciteType = 0;
  d.Excite.BurstShape = 1;
  d.Excite.ExciteFreq = static_cast<float>(fd);
  d.Excite.ExciteCycles = 3.0f;
  d.Excite.ExciteDelay = 0.0f;
  d.Excite.ExcitePhase = 0.0f;
  d.Excite.ExcitePoints = 511;
  d.Excite.NExcite = -1;
  d.Excite.ExciteWfm.fill(0.0);
}

// Thicknesses are given to a tenth of a micron, as a designer would enter them.
double Microns(double metres) { return std::round(metres * 1e7) / 1e7; }

void SingleLayer(Model& m, const PZMatlRec& pz, double fd) {
  auto& p = m.design.Piezo;
  p.NumPZLayers = 1;
  p.PZMatl[1] = pz;
  p.PZThick[1] = Microns(pz.LongVel / (2 * fd));  // half a wavelength at Fd
  p.PZPolarity[1] = 1;
}

void AddPlate(PlateSet& side, const AcMatlRec& mat, double thick) {
  ++side.Num;
  side.Matl[side.Num] = mat;
  side.Thick[side.Num] = thick;
  side.Area[side.Num] = 1.0;
}

double QuarterWave(const AcMatlRec& mat, double fd) { return Microns(mat.LongVel / (4 * fd)); }

// A tone burst at Fd, as the excitation dialog commits it: unit peak.
void ToneBurst(Model& m, float cycles, int32_t points) {
  auto& e = m.design.Excite;
  e.ExciteType = 1;
  e.ExciteCycles = cycles;
  e.ExcitePoints = points;
  e.NExcite = points;
  TimeScale ts;
  SampleRate(m, 25.0f, ts);  // the burst is sampled at the design's time sample rate
}

// The excitation file's samples (after its comment line), scaled to unit peak.
bool FileExcitation(Model& m, const std::string& programDir, const std::string& name) {
  std::ifstream in(programDir + "/EXCITE/" + name);
  if (!in) return false;
  auto& e = m.design.Excite;
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  e.ExciteComment = line;
  e.ExciteWfm.fill(0.0);
  int32_t n = 0;
  double v;
  while (n < 16001 && in >> v) e.ExciteWfm[n++] = v;
  if (n == 0) return false;
  double peak = 0;
  for (int32_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(e.ExciteWfm[i]));
  for (int32_t i = 0; i < n; ++i) e.ExciteWfm[i] /= peak;
  e.ExciteType = 2;
  e.ExciteFile = name;
  e.NExcite = n - 1;
  return true;
}

bool ComputeAndWrite(Model& m, const std::string& path) {
  TimeScale ts;
  PiezoConstants(m);
  PiezoLayers(m);
  CmplxLoad(m);
  SampleRate(m, 25.0f, ts);
  PrelimCalc(m);
  MainCalc(m);
  return WriteProjectFile(m, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples <program folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::string data = dir + "/DATA/";
  ToolHost host;
  SetMessageHost(&host);
  bool ok = true;

  {  // 1. One quarter-wave matching layer into water, on a backing.
    auto m = std::make_unique<Model>();
    const double fd = 3.5e6;
    BaseDesign(*m, "3.5 MHz PZT-5H, one quarter-wave matching layer, water load", fd,
               kSingleStop, kSingleSteps, kSingleTimeSamples, 10);
    SingleLayer(*m, Pzt5H(), fd);
    AddPlate(m->design.Face, AluminaEpoxy(), QuarterWave(AluminaEpoxy(), fd));
    ok &= ComputeAndWrite(*m, data + "single layer 3.5MHz.dat");
  }
  {  // 2. Two matching layers, a backing plate with dispersion, a tone burst.
    auto m = std::make_unique<Model>();
    const double fd = 5e6;
    BaseDesign(*m, "5 MHz PZT-5H, two matching layers, tungsten-epoxy backing", fd, 12e6, 1200,
               4096, 6);
    SingleLayer(*m, Pzt5H(), fd);
    AddPlate(m->design.Face, TungstenAluminaEpoxy(), QuarterWave(TungstenAluminaEpoxy(), fd));
    AddPlate(m->design.Face, LowDensityEpoxy(), QuarterWave(LowDensityEpoxy(), fd));
    AddPlate(m->design.Back, TungstenEpoxyBacking(), 3e-3);
    // The inner matching layer's velocity rises slightly with frequency.
    auto& disp = m->design.Disp;
    disp.FaceDispersion = true;
    disp.DispFileName[1] = "filled epoxy.csv";
    disp.DispFileComment[1] = "Filled epoxy, velocity factor 1 + 0.015*f/10MHz";
    for (int32_t i = 0; i <= m->design.Freq.NFreq; ++i) {
      const double f = m->design.Freq.FStart +
                       i * (m->design.Freq.FStop - m->design.Freq.FStart) / m->design.Freq.NFreq;
      disp.DispFactor[1][i] = 1 + 0.015 * f / 10e6;
    }
    ToneBurst(*m, 2.0f, 1023);
    ok &= ComputeAndWrite(*m, data + "two matching layers 5MHz.dat");
  }
  {  // 3. An electrical matching network: a shunt inductor tuning out C0 and a cable.
    auto m = std::make_unique<Model>();
    const double fd = 3.5e6;
    BaseDesign(*m, "3.5 MHz PZT-5H with tuning inductor and 1.5 m cable", fd, kSingleStop,
               kSingleSteps, kSingleTimeSamples, 10);
    SingleLayer(*m, Pzt5H(), fd);
    AddPlate(m->design.Face, AluminaEpoxy(), QuarterWave(AluminaEpoxy(), fd));
    PiezoConstants(*m);
    const double w = 2 * kPi * fd;
    const double lShunt = 1 / (w * w * m->piezo.PzC0[1]);
    auto& net = m->design.Net.ElNet;
    net[1] = {4, lShunt, 0, 0, 0, 0};         // shunt inductor at the element
    net[2] = {7, 50, 1.5, 60, 100, 0};        // 50 ohm cable, 1.5 m, 60 dB/km at 100 MHz
    ok &= FileExcitation(*m, dir, "hann burst 3.5MHz.xct");
    ok &= ComputeAndWrite(*m, data + "matching network 3.5MHz.dat");
  }
  {  // 4. Two piezoelectric layers in parallel, poled in opposite directions.
    auto m = std::make_unique<Model>();
    const double fd = 2e6;
    BaseDesign(*m, "2 MHz bilaminar PZT-5A, parallel, one matching layer", fd, 5e6, 1000, 2048,
               15);
    auto& p = m->design.Piezo;
    p.NumPZLayers = 2;
    p.PZConnect = 2;
    p.PZConnectText = "Parallel";
    const double half = Microns(Pzt5A().LongVel / (2 * fd) / 2);
    for (int i = 1; i <= 2; ++i) {
      p.PZMatl[i] = Pzt5A();
      p.PZThick[i] = half;
    }
    p.PZPolarity[1] = 1;
    p.PZPolarity[2] = 1;
    AddPlate(m->design.Face, AluminaEpoxy(), QuarterWave(AluminaEpoxy(), fd));
    ToneBurst(*m, 3.0f, 1023);
    ok &= ComputeAndWrite(*m, data + "bilaminar parallel 2MHz.dat");
  }

  {  // 5. The single-layer design on the finest grid: 16000 points up to 20 MHz.
    auto m = std::make_unique<Model>();
    const double fd = 3.5e6;
    BaseDesign(*m, "3.5 MHz PZT-5H, one quarter-wave matching layer, 16000 points to 20 MHz", fd,
               20e6, 16000, 32768, 10);
    SingleLayer(*m, Pzt5H(), fd);
    AddPlate(m->design.Face, AluminaEpoxy(), QuarterWave(AluminaEpoxy(), fd));
    ToneBurst(*m, 3.0f, 1023);
    ok &= ComputeAndWrite(*m, data + "broadband 16000 points 3.5MHz.dat");
  }

  SetMessageHost(nullptr);
  if (!ok || host.failed) {
    std::fprintf(stderr, "make_samples: failed\n");
    return 1;
  }
  return 0;
}
