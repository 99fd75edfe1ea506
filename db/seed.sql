-- The rows a new cooperative needs to start.
SET NAMES utf8mb4;

-- ==== Administration: menu rows, levels ====

-- ==== Configuration record, settings, products, transaction codes ====

-- ==== Chart of accounts ====

-- ==== Savings ====
