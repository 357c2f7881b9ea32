-- The factor a channel's values were scaled by into its units: 1.0 when they are what the detector
-- gave. A peak table names area and height in the detector's own units only at factor 1.0.
ALTER TABLE CHROMATOGRAM ADD COLUMN UNIT_SCALE DOUBLE PRECISION NOT NULL DEFAULT 1.0;
