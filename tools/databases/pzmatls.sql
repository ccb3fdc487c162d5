-- Piezoelectric materials: one table per family, all with the same ten
-- columns in this order. Thickness-mode values of typical members of each
-- family, from the published properties of the material types: velocity of
-- the thickness mode and shear velocity (m/s), density (kg/m^3), clamped
-- relative dielectric constant, thickness coupling coefficient kt, electrical
-- and mechanical loss tangents. Check them against the data sheet of the
-- material actually used.

CREATE TABLE "Ceramics" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Ceramics" VALUES
  ('PZT-4 type (hard PZT)', 4600, 1850, 7500, 635, 0.51, 0.004, 0.002, 'generic', 'typical published values'),
  ('PZT-5A type', 4350, 1650, 7750, 830, 0.49, 0.02, 0.013, 'generic', 'typical published values'),
  ('PZT-5H type (soft PZT)', 4560, 1750, 7500, 1470, 0.505, 0.02, 0.015, 'generic', 'typical published values'),
  ('PZT-8 type (very hard PZT)', 4600, 2030, 7600, 580, 0.48, 0.004, 0.001, 'generic', 'typical published values'),
  ('Lead metaniobate', 3300, 1750, 6000, 225, 0.32, 0.01, 0.067, 'generic', 'typical published values'),
  ('Modified lead titanate', 5200, 2600, 6900, 180, 0.49, 0.01, 0.01, 'generic', 'typical published values'),
  ('Barium titanate', 5500, 2780, 5700, 1260, 0.38, 0.01, 0.003, 'generic', 'typical published values');

CREATE TABLE "Composites" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Composites" VALUES
  ('1-3 PZT-5H/epoxy, 50 % ceramic', 3400, 1300, 4300, 650, 0.65, 0.02, 0.05, 'generic', 'estimate by volume fraction'),
  ('1-3 PZT-5H/epoxy, 30 % ceramic', 3000, 1200, 3100, 400, 0.62, 0.02, 0.06, 'generic', 'estimate by volume fraction'),
  ('1-3 PZT-5A/epoxy, 40 % ceramic', 3250, 1250, 3800, 330, 0.62, 0.02, 0.05, 'generic', 'estimate by volume fraction');

CREATE TABLE "Crystals" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Crystals" VALUES
  ('Lithium niobate, 36 deg Y cut', 7340, 3590, 4640, 39, 0.49, 0.001, 0.0001, 'generic', 'typical published values'),
  ('Lithium niobate, Z cut', 7320, 3590, 4640, 29, 0.17, 0.001, 0.0001, 'generic', 'typical published values'),
  ('Quartz, X cut', 5740, 3300, 2650, 4.5, 0.093, 0.0001, 0.00001, 'generic', 'typical published values'),
  ('Zinc oxide, c axis', 6370, 2730, 5680, 8.8, 0.28, 0.001, 0.001, 'generic', 'typical published values');

CREATE TABLE "Polymers" (
  "Material" TEXT, "Longit vel m/sec" REAL, "Shear vel m/sec" REAL,
  "Density kg/m^3" REAL, "Clamped diel const" REAL, "Coupling coef kt" REAL,
  "Elec loss tan de" REAL, "Mech loss tan dm" REAL, "Vendor" TEXT,
  "Data source" TEXT);

INSERT INTO "Polymers" VALUES
  ('PVDF film', 2200, 1100, 1780, 6, 0.2, 0.25, 0.1, 'generic', 'typical published values'),
  ('P(VDF-TrFE) copolymer film', 2400, 1000, 1880, 5, 0.29, 0.13, 0.04, 'generic', 'typical published values');
