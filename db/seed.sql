-- The rows a new cooperative needs to start.
SET NAMES utf8mb4;
